// Queueing the window's key events, and choosing between the window system's
// repetition and this program's own.
#include "platform/sdl/key_queue.h"

#include <algorithm>
#include <utility>

#include "platform/host.h"
#include "platform/sdl/key_translation.h"

namespace platform::sdl {

namespace {

// A held key's repetitions stop being queued once this many keys wait, as in
// a PC keyboard buffer, so a key released during a slow step does not keep
// acting long after.
constexpr size_t kRepeatRoom = 15;
// Keys typed beyond this while the program is busy are lost.
constexpr size_t kQueueLimit = 256;

}  // namespace

void KeyQueue::keyDown(const SDL_KeyboardEvent& key, double now) {
  if (key.repeat != 0) {
    // The window system's repetition: used only when the program has not
    // set its own rate, and only while few keys wait. The text it types
    // comes next and goes the same way.
    textOfRepeatDropped_ = repeater_.active() || keys_.size() >= kRepeatRoom;
    if (!textOfRepeatDropped_) push(keyTextOfPress(key.keysym.sym, key.keysym.mod));
    return;
  }
  textOfRepeatDropped_ = false;
  pressedScanCode_ = key.keysym.scancode;
  repeater_.pressed(pressedScanCode_, now);
  const std::string text = keyTextOfPress(key.keysym.sym, key.keysym.mod);
  if (text.empty()) return;
  push(text);
  repeater_.addText(pressedScanCode_, text);
}

void KeyQueue::textTyped(const char* utf8) {
  if (textOfRepeatDropped_) {
    textOfRepeatDropped_ = false;
    return;
  }
  if (typedTextDropped(static_cast<Uint16>(SDL_GetModState()))) return;
  for (const std::string& key : keyTextsOfTypedText(utf8)) {
    push(key);
    repeater_.addText(pressedScanCode_, key);
  }
}

void KeyQueue::setRepeatCode(int code) {
  repeater_.setCode(code);
  repeater_.releaseAll();
}

void KeyQueue::addDueRepeats(double now) {
  std::vector<std::string> repeats;
  repeater_.collectDue(now, static_cast<int>(kRepeatRoom - std::min(kRepeatRoom, keys_.size())), repeats);
  for (std::string& key : repeats) push(std::move(key));
}

std::string KeyQueue::pop() {
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

std::string KeyQueue::takeFunctionKey() {
  for (auto it = keys_.begin(); it != keys_.end(); ++it) {
    if (keys::functionKeyNumber(*it) == 0) continue;
    std::string key = std::move(*it);
    keys_.erase(it);
    return key;
  }
  return {};
}

void KeyQueue::push(std::string key) {
  if (!key.empty() && keys_.size() < kQueueLimit) keys_.push_back(std::move(key));
}

}  // namespace platform::sdl
