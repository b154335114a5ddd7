// Queueing the window's key events, and choosing between the window system's
// repetition and this program's own.
#include "platform/sdl/key_queue.h"

#include <utility>

#include "platform/host.h"
#include "platform/sdl/key_translation.h"

namespace platform::sdl {

void KeyQueue::keyDown(const SDL_KeyboardEvent& key, double now) {
  if (key.repeat != 0) {
    // The window system's repetition: used only when the program has not
    // set its own rate, and only while few keys wait. The text it types
    // comes next and goes the same way.
    textOfRepeatDropped_ = repeater_.active() || keys_.repeatRoom() == 0;
    if (!textOfRepeatDropped_) keys_.push(keyTextOfPress(key.keysym.sym, key.keysym.mod));
    return;
  }
  textOfRepeatDropped_ = false;
  pressedScanCode_ = key.keysym.scancode;
  repeater_.pressed(pressedScanCode_, now);
  const std::string text = keyTextOfPress(key.keysym.sym, key.keysym.mod);
  if (text.empty()) return;
  keys_.push(text);
  repeater_.addText(pressedScanCode_, text);
}

void KeyQueue::textTyped(const char* utf8) {
  if (textOfRepeatDropped_) {
    textOfRepeatDropped_ = false;
    return;
  }
  if (typedTextDropped(static_cast<Uint16>(SDL_GetModState()))) return;
  for (const std::string& key : keyTextsOfTypedText(utf8)) {
    keys_.push(key);
    repeater_.addText(pressedScanCode_, key);
  }
}

void KeyQueue::setRepeatCode(int code) {
  repeater_.setCode(code);
  repeater_.releaseAll();
}

void KeyQueue::addDueRepeats(double now) {
  std::vector<std::string> repeats;
  repeater_.collectDue(now, static_cast<int>(keys_.repeatRoom()), repeats);
  for (std::string& key : repeats) keys_.push(std::move(key));
}

}  // namespace platform::sdl
