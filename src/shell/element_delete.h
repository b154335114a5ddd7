// The Delete key: the element selected with F6 leaves the chain.
#pragma once

struct App;

namespace shell {

// Removes element selectedElement (1..elementCount): the later elements and
// their autotuning exclusions move up one row, the row that falls free is
// cleared, elementCount drops by one, and the network is drawn afresh with
// no element selected. Without a selected element: a beep, nothing else.
void deleteSelectedElement(App& app);

}  // namespace shell
