// The whole program on a host: start-up, the main loop, and the end.
#pragma once

namespace platform {
class Host;
}
struct App;

namespace shell {

// Runs the program on an App until a confirmed "q" or a closed window. A
// host that ends a run for another reason (a script that is used up) throws
// platform::HostEnded{false} through it.
void runApp(App& app);

// Runs the program until a confirmed "q" (or the host ends it). Returns the
// process exit code.
int runProgram(platform::Host& host);

}  // namespace shell
