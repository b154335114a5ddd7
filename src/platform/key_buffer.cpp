// The keyboard buffer of the back ends with a real keyboard.
#include "platform/key_buffer.h"

#include <utility>

#include "platform/host.h"

namespace platform {

namespace {

// Holds unread keys in order of arrival. push drops keys once the queue is full, pop takes from
// the front, and takeFunctionKey lifts the first function key out from behind others, whose order
// stays the same.
constexpr size_t kRepeatRoom = 15;
constexpr size_t kLimit = 256;

}  // namespace

void KeyBuffer::push(std::string key) {
  if (!key.empty() && keys_.size() < kLimit) keys_.push_back(std::move(key));
}

std::string KeyBuffer::pop() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

std::string KeyBuffer::takeFunctionKey() {
  for (auto it = keys_.begin(); it != keys_.end(); ++it) {
    if (keys::functionKeyNumber(*it) == 0) continue;
    std::string key = std::move(*it);
    keys_.erase(it);
    return key;
  }
  return {};
}

// With 12 keys waiting, 3 repeats fit; from 15 on the test gives 0, where the unsigned subtraction
// could wrap.
size_t KeyBuffer::repeatRoom() const { return keys_.size() < kRepeatRoom ? kRepeatRoom - keys_.size() : 0; }

}  // namespace platform
