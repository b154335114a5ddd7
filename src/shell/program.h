// The whole program on a host: start-up, the main loop, and the end.
#pragma once

#include <functional>

namespace platform {
class Host;
}
struct App;

namespace shell {

// Runs the program on an App until a confirmed "q" or a closed window. A
// host that ends a run for another reason (a script that is used up) throws
// platform::HostEnded{false} through it.
// `atMainLoop`, when given, runs once just before the main loop starts (a
// scripted run sets up state there that the new-network reset would clear).
void runApp(App& app, const std::function<void(App&)>& atMainLoop = {});

// Runs the program until a confirmed "q" (or the host ends it). Returns the
// process exit code.
int runProgram(platform::Host& host);

}  // namespace shell
