// The standard-values key (~): snaps the network's part values to an E
// series and redraws what changed.
#pragma once

struct App;

namespace editor {

// Asks for the series in the prompt area ("E=", with the choices and the
// last series on the line above it): 6, 12, 24, 48 or 96 takes that series;
// Enter alone takes the last one again (E24 at first); an answer that reads
// 0 leaves without changing anything, as 0 leaves the other prompt dialogs
// (the entry field takes no Esc); any other answer beeps and asks again.
// Then every L, C and Z main value is snapped (model::snapNetworkToSeries),
// the changed elements' panel lines are rewritten and the whole network is
// evaluated. Readouts on a selected node follow the node's new value.
void standardValuesDialog(App& app);

}  // namespace editor
