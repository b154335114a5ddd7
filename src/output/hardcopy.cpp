// The hardcopy of the screen.
#include "output/hardcopy.h"

#include "shell/app.h"

namespace output {

void printScreenHardcopy(App&) {}

}  // namespace output
