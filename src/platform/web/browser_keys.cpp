// Queueing the page's key events, and choosing between the browser's
// repetition and this program's own.
#include "platform/web/browser_keys.h"

#include <algorithm>
#include <utility>

namespace platform::web {

void BrowserKeys::keyDown(const std::string& code, const std::string& text, bool autoRepeat, double now) {
  if (autoRepeat) {
    // The browser's repetition: used only when the program has not set its
    // own rate, and only while few keys wait.
    if (!repeater_.active() && keys_.repeatRoom() > 0) keys_.push(text);
    return;
  }
  const int id = idOf(code);
  repeater_.pressed(id, now);
  if (text.empty()) return;
  keys_.push(text);
  repeater_.addText(id, text);
}

void BrowserKeys::keyUp(const std::string& code) { repeater_.released(idOf(code)); }

void BrowserKeys::setRepeatCode(int code) {
  repeater_.setCode(code);
  repeater_.releaseAll();
}

void BrowserKeys::addDueRepeats(double now) {
  std::vector<std::string> repeats;
  repeater_.collectDue(now, static_cast<int>(keys_.repeatRoom()), repeats);
  for (std::string& key : repeats) keys_.push(std::move(key));
}

int BrowserKeys::idOf(const std::string& code) {
  const auto it = std::find(codes_.begin(), codes_.end(), code);
  if (it != codes_.end()) return static_cast<int>(it - codes_.begin());
  codes_.push_back(code);
  return static_cast<int>(codes_.size()) - 1;
}

}  // namespace platform::web
