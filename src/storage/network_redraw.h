// The chart, the panel and the prompt area drawn afresh for a network, as a
// net-file load shows it: the routine a load, an undo and a delete share.
#pragma once

#include <functional>

struct App;

namespace storage {

// Resets the chart and the model's scalars (no selection, the cursor at the
// centre, overlay 0), lets `setInputs` put the network's inputs into the App,
// then draws the start marker, z0, f0, the element lines and the start
// impedance in the prompt rows. The chain itself is drawn by the refresh at
// f0 that the caller runs next.
void drawNetworkFresh(App& app, const std::function<void(App&)>& setInputs);

}  // namespace storage
