// Reading the configuration file qzt.cfg.
#pragma once

struct App;

namespace storage {

// Reads the six values and corrects them; faults leave defaults.
void readConfiguration(App& app);

}  // namespace storage
