// Turning the page's key events into queued key texts.
#include "platform/web/key_queue.h"

#include <algorithm>

namespace platform::web {

void KeyQueue::keyDown(const std::string& code, const std::string& text, bool autoRepeat, double now) {
  if (autoRepeat) {
    keys_.hostRepeated(text);
    return;
  }
  keys_.pressed(idOf(code), now);
  keys_.typed(text);
}

int KeyQueue::idOf(const std::string& code) {
  const auto it = std::find(codes_.begin(), codes_.end(), code);
  if (it != codes_.end()) return static_cast<int>(it - codes_.begin());
  codes_.push_back(code);
  return static_cast<int>(codes_.size()) - 1;
}

}  // namespace platform::web
