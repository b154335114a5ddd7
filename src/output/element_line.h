// The element line of the element panel: kind, value, connection of one
// element at text row 12 + k, column 60.
#pragma once

struct App;

namespace output {

// Prints element k's line (k = 1..8) showing its main value, or its second
// value when `second` is set, and ends the line.
void showElementLine(App& app, int k, bool second);

}  // namespace output
