// The schematic view of the network and the element symbols.
#include "output/schematic.h"

#include "shell/app.h"

namespace output {

void schematicView(App&) {}

}  // namespace output
