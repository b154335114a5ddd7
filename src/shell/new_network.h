// The new-network reset (after start-up and after a confirmed "r") and the
// start-up sequence that leads to it.
#pragma once

struct App;

namespace shell {

void startUp(App& app);
void newNetworkReset(App& app);

}  // namespace shell
