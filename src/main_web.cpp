// The program on a web page (built with emscripten): the browser back end
// and the program, which ends on a confirmed "q" like the window program.
// The page can read the program's state as the headless runner writes it
// (velmora_state_json), so that a check compares the two runs value for value.
#include <emscripten.h>

#include <memory>
#include <string>

#include "platform/host.h"
#include "platform/web/page_bridge.h"
#include "platform/web/web_host.h"
#include "shell/program.h"
#include "shell/state_json.h"
#include "state/app.h"

namespace {

const App* runningApp = nullptr;

}  // namespace

// The state of the running program as JSON, valid until the next call; ""
// before the program has started. The page calls it while the program waits.
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_state_json() {
  static std::string text;
  text = runningApp != nullptr ? shell::stateJson(*runningApp) : std::string();
  return text.c_str();
}

int main() {
  const auto host = platform::web::openWebHost();
  // On the heap, as the program's tables need more room than the page's stack.
  const auto app = std::make_unique<App>(*host);
  runningApp = app.get();
  shell::runApp(*app);
  runningApp = nullptr;
  velmora_page_ended();
  return 0;
}
