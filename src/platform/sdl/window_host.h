// The window back end: the program in a resizable SDL2 window, with the
// keyboard, the clock, the beep, the keyboard repeat and the files of the
// current directory. Printer bytes are appended to velmora-printer.prn in
// the current directory.
#pragma once

#include <memory>
#include <string>

#include "platform/host.h"

namespace platform::sdl {

// Opens the window; nothing, with the reason in `failure`, when no display
// can be opened.
std::unique_ptr<Host> openWindowHost(std::string& failure);

}  // namespace platform::sdl
