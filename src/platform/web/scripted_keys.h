// Keys handed to the page as a key script of the headless runner: typed
// characters, named keys and <polls:N>. The program's polls take them as
// that runner's polls do, ahead of the keyboard, so that a run stopped by
// Esc after N empty polls ends on the page exactly as it ends there, however
// busy the machine is. Waits run on the runner's virtual clock and have no
// meaning here: a script with one is refused.
#pragma once

#include <deque>
#include <string>

#include "platform/key_script.h"

namespace platform::web {

class ScriptedKeys {
 public:
  // Queues the items of a script after those still waiting. "" when it was
  // queued, otherwise why it was refused (nothing of it is queued).
  std::string add(const std::string& script);

  bool empty() const { return items_.empty(); }
  // One poll: the next key, or "" while a <polls:N> lasts or nothing waits.
  std::string poll();
  // The next key when it is a function key, "" otherwise: a key of a script
  // is never taken ahead of the items before it.
  std::string takeFunctionKey();

 private:
  std::deque<ScriptItem> items_;
};

}  // namespace platform::web
