// The `velmora` executable: the program in a window. Without a display it
// says so and points to the headless runner.
#include <cstdio>
#include <string>

#include "platform/host.h"
#include "platform/sdl/window_host.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  // `--load FILE`: a Touchstone load opened once the main loop starts.
  std::string loadFile;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--load") loadFile = argv[++i];
  std::string failure;
  const auto host = platform::sdl::openWindowHost(failure, loadFile);
  if (!host) {
    for (char& c : failure)
      if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr,
                 "velmora: no display to open a window on (%s); velmora-headless runs the program without a window\n",
                 failure.c_str());
    return 1;
  }
  try {
    return shell::runProgram(*host);
  } catch (const platform::HostEnded&) {
    return 0;  // the window closed while the program was already ending
  }
}
