// The main keyboard loop and its key table.
#pragma once

#include <string>

struct App;

namespace shell {

// Runs passes until a confirmed "q".
void mainLoop(App& app);

// One pass of the loop (also for tests that drive the loop step by step).
void mainLoopPass(App& app);

// Runs the action of a character key of the main loop's table; false when
// the key is not in the table.
bool dispatchKey(App& app, const std::string& key);

}  // namespace shell
