// Choosing between the host's repetition of a held key and this program's.
#include "platform/repeating_key_buffer.h"

#include <utility>
#include <vector>

namespace platform {

void RepeatingKeyBuffer::pressed(int keyId, double now) {
  pressedKey_ = keyId;
  repeater_.pressed(keyId, now);
}

void RepeatingKeyBuffer::typed(const std::string& key) {
  if (key.empty()) return;
  keys_.push(key);
  repeater_.addText(pressedKey_, key);
}

bool RepeatingKeyBuffer::hostRepeated(const std::string& key) {
  if (repeater_.active() || keys_.repeatRoom() == 0) return false;
  keys_.push(key);
  return true;
}

void RepeatingKeyBuffer::setRepeatCode(int code) {
  repeater_.setCode(code);
  repeater_.releaseAll();
}

void RepeatingKeyBuffer::addDueRepeats(double now) {
  std::vector<std::string> repeats;
  repeater_.collectDue(now, static_cast<int>(keys_.repeatRoom()), repeats);
  for (std::string& key : repeats) keys_.push(std::move(key));
}

}  // namespace platform
