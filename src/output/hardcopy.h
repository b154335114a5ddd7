// W: the hardcopy of the screen on the printer, preceded by the element list.
#pragma once

struct App;

namespace output {

// The printer dialog and the dump of whatever the screen shows (the chart,
// the schematic or the calculator). Nothing is printed yet.
void printScreenHardcopy(App& app);

}  // namespace output
