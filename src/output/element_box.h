// U: the element parameter box, every stored parameter of the selected
// element in four significant digits, at the bottom left of the chart.
#pragma once

struct App;

namespace output {

// Shows the box for selectedElement (table row 9, which holds no element,
// when none is selected) until a key is pressed; the key does nothing else.
// Function keys pressed meanwhile stay pending for the next event point.
// The chart under the box is put back exactly.
void elementBox(App& app);

}  // namespace output
