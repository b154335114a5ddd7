// The key-script language of scripted runs (the headless runner, a page
// driven by a test): characters typed as keys, named keys in angle brackets,
// idle waits and runs of empty polls.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct ScriptItem {
  std::string key;      // a key text, or empty for a wait or a run of empty polls
  double waitSeconds = 0;
  long emptyPolls = 0;  // <polls:N>: the next N keyboard polls find no key
  std::string drop = {};  // <drop:PATH>: a file dropped on the window
};

struct ParsedScript {
  std::vector<ScriptItem> items;
  std::string error;  // empty when the script is good
};

// Line ends are ignored. Named keys: <Enter> <Esc> <BS> <Tab> <Up> <Down>
// <Left> <Right> <Del> <F1>..<F12> <Ctrl-E> <Ctrl-O> <Ctrl-P> <Ctrl-R> <Ctrl-S>
// <Ctrl-Y> <Ctrl-Z> <lt> <gt>, and <wait:S>, <polls:N> (N a whole number of
// digits), <drop:PATH> (PATH not empty, without ">"), and the mouse:
// <click:X,Y>, <rclick:X,Y>, <wheel:X,Y,N> and <shift-wheel:X,Y,N> (whole
// numbers; N notches, positive away from the user). A "<" that starts none
// of these is an error naming its position.
ParsedScript parseKeyScript(const std::string& text);

}  // namespace platform
