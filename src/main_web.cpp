// The program on a web page (built with emscripten): the browser back end
// and the program, which ends on a confirmed "q" like the window program.
#include "platform/host.h"
#include "platform/web/page_bridge.h"
#include "platform/web/web_host.h"
#include "shell/program.h"

int main() {
  const auto host = platform::web::openWebHost();
  const int status = shell::runProgram(*host);
  velmora_page_ended();
  return status;
}
