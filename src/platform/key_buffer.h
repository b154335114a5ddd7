// The keys typed but not yet read, in the order they came, as a PC keyboard
// buffer holds them: shared by the back ends with a real keyboard.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace platform {

class KeyBuffer {
 public:
  // Queues a key text; an empty text, or any key beyond 256 waiting ones
  // (typed while the program is busy), is lost.
  void push(std::string key);

  bool empty() const { return keys_.empty(); }
  // Removes and returns the first waiting key; "" when none waits.
  std::string pop();
  // Removes and returns the first waiting function key, "" when none waits:
  // a function key acts at once, ahead of keys typed before it.
  std::string takeFunctionKey();

  // How many repetitions of a held key may still be queued: they stop once
  // 15 keys wait, so a key released during a slow step does not keep acting
  // long after.
  size_t repeatRoom() const;

 private:
  std::deque<std::string> keys_;
};

}  // namespace platform
