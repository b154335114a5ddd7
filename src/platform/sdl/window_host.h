// The window back end: the program in a resizable SDL2 window, with the
// keyboard, the clock, the beep, the keyboard repeat and the files of the
// current directory. Each print job is written to a new
// velmora-print-NNN.prn (with its page as velmora-print-NNN.png) there.
#pragma once

#include <memory>
#include <string>

#include "platform/host.h"

namespace platform::sdl {

// Opens the window; nothing, with the reason in `failure`, when no display
// can be opened.
std::unique_ptr<Host> openWindowHost(std::string& failure, const std::string& loadFile = "");

}  // namespace platform::sdl
