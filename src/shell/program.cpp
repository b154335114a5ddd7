// The program from start-up to its end on one host.
#include "shell/program.h"

#include <memory>

#include "shell/main_loop.h"
#include "shell/new_network.h"
#include "shell/restart_quit.h"
#include "shell/strip_view.h"
#include "state/app.h"

namespace shell {

void runApp(App& app, const std::function<void(App&)>& atMainLoop) {
  // The host shows the strip while the program runs, and never after.
  StripView strip(app);
  struct Detach {
    platform::Host& host;
    ~Detach() { host.attachStrip(nullptr); }
  } detach{app.host};
  app.host.attachStrip(&strip);
  try {
    startUp(app);
    newNetworkReset(app);
    if (atMainLoop) atMainLoop(app);
    mainLoop(app);
  } catch (const platform::HostEnded& ended) {
    if (!ended.quit) throw;
    endProgram(app);
  }
}

int runProgram(platform::Host& host) {
  // The App holds every table of the program; it lives on the heap so that
  // hosts with small stacks can run it.
  auto app = std::make_unique<App>(host);
  runApp(*app);
  return 0;
}

}  // namespace shell
