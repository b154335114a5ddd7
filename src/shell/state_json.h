// The program's state as one JSON object, keyed by the program's own names:
// for scripted runs and tests.
#pragma once

#include <string>

struct App;

namespace shell {

std::string stateJson(const App& app);

}  // namespace shell
