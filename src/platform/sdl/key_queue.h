// The keys typed in the window and the mouse's clicks and wheel turns, in the
// order they came, as the program's key texts, with the repetitions of a
// held key.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/repeating_key_buffer.h"

namespace platform::sdl {

class KeyQueue {
 public:
  void keyDown(const SDL_KeyboardEvent& key, double now);
  void keyUp(const SDL_KeyboardEvent& key) { keys_.released(key.keysym.scancode); }
  // Typed text follows the key press that typed it.
  void textTyped(const char* utf8);
  // A mouse event's key text ("" for none): queued behind the keys before
  // it; it never repeats and leaves the held key's repetition alone.
  void mouse(const std::string& text) { keys_.queued(text); }
  // Keys go up unseen while another window has the keyboard.
  void focusLost() { keys_.focusLost(); }

  // A typematic code 0..31 makes held keys repeat at its rate; any other
  // code leaves repetition to the window system.
  void setRepeatCode(int code) { keys_.setRepeatCode(code); }
  // Queues the repetitions of the held key that are due by `now`.
  void addDueRepeats(double now) { keys_.addDueRepeats(now); }
  // Seconds from `now` to the next repetition, or a negative value for none.
  double secondsToNextRepeat(double now) const { return keys_.secondsToNextRepeat(now); }

  bool empty() const { return keys_.empty(); }
  std::string pop() { return keys_.pop(); }
  // A function key acts at once, ahead of keys typed before it.
  std::string takeFunctionKey() { return keys_.takeFunctionKey(); }

 private:
  RepeatingKeyBuffer keys_;
  bool textOfRepeatDropped_ = false;
};

}  // namespace platform::sdl
