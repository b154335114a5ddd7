// The whole program on a host: start-up, the main loop, and the end.
#pragma once

namespace platform {
class Host;
}

namespace shell {

// Runs the program until a confirmed "q" (or the host ends it). Returns the
// process exit code.
int runProgram(platform::Host& host);

}  // namespace shell
