// The browser back end: the program on a web page, with the keyboard, the
// clock, the beep, the keyboard repeat, files kept in the browser's
// persistent storage, and print jobs offered as downloads. The program's
// waits let the browser run (ASYNCIFY), so a dialog waiting for a key never
// blocks the page.
#pragma once

#include <memory>

#include "platform/host.h"

namespace platform::web {

// Opens the page's storage (the program's current directory) and the host.
std::unique_ptr<Host> openWebHost();

}  // namespace platform::web
