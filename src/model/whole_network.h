// The evaluation of the whole network.
#pragma once

struct App;

namespace model {

// Evaluates elements 1 to elementCount.
void evaluateWholeNetwork(App& app);

}  // namespace model
