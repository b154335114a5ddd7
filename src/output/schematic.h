// The schematic view of the network and the element symbols.
#pragma once

struct App;

namespace output {

// =: shows the schematic until a key.
void schematicView(App& app);

}  // namespace output
