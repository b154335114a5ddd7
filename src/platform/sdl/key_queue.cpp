// Turning the window's key events into queued key texts.
#include "platform/sdl/key_queue.h"

#include "platform/sdl/key_mapping.h"

namespace platform::sdl {

void KeyQueue::keyDown(const SDL_KeyboardEvent& key, double now) {
  const std::string text = keyTextOfPress(key.keysym.sym, key.keysym.mod);
  if (key.repeat != 0) {
    // The window system's repetition; the text it types comes next and goes
    // the same way.
    textOfRepeatDropped_ = !keys_.hostRepeated(text);
    return;
  }
  textOfRepeatDropped_ = false;
  keys_.pressed(key.keysym.scancode, now);
  keys_.typed(text);
}

void KeyQueue::textTyped(const char* utf8) {
  if (textOfRepeatDropped_) {
    textOfRepeatDropped_ = false;
    return;
  }
  if (typedTextDropped(static_cast<Uint16>(SDL_GetModState()))) return;
  for (const std::string& key : keyTextsOfTypedText(utf8)) keys_.typed(key);
}

}  // namespace platform::sdl
