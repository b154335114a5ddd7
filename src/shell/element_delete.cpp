// Deleting the selected element.
#include "shell/element_delete.h"

#include "platform/whole_number.h"
#include "shell/network_history.h"
#include "state/app.h"

namespace shell {

namespace {

// Rows k+1..kMaxElements of a table one row up; the last element row is
// cleared, so that a save writes no stale copy of the element that moved.
template <typename V, int Rows, int Cols, bool kByColumn>
void removeRow(model::Table<V, Rows, Cols, kByColumn>& table, int k) {
  for (int r = k; r <= model::kMaxElements; ++r)
    for (int c = 0; c < Cols; ++c) table(r, c) = r < model::kMaxElements ? table(r + 1, c) : V{};
}

}  // namespace

void deleteSelectedElement(App& app) {
  const model::Network& n = app.net;
  if (!platform::isWholeNumberIn(n.selectedElement, 1, model::kMaxElements) || n.selectedElement > n.elementCount) {
    app.host.beep();
    return;
  }
  const int k = static_cast<int>(n.selectedElement);
  NetworkInputs inputs = currentInputs(app);
  removeRow(inputs.elemTable, k);
  removeRow(inputs.auxTable, k);
  removeRow(inputs.autotuneOff, k);
  inputs.elementCount -= 1;
  showInputs(app, inputs, false);
}

}  // namespace shell
