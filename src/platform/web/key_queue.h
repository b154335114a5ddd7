// The keys typed in the page and the mouse's presses and wheel turns on the
// canvas, in the order they came, as the program's key texts, with the
// repetitions of a held key.
#pragma once

#include <string>
#include <vector>

#include "platform/repeating_key_buffer.h"

namespace platform::web {

class KeyQueue {
 public:
  // A key went down: `code` names the physical key ("KeyA"), `text` is its
  // key text ("" for a key the program does not know), `autoRepeat` is set
  // on the browser's own repetitions.
  void keyDown(const std::string& code, const std::string& text, bool autoRepeat, double now);
  void keyUp(const std::string& code) { keys_.released(idOf(code)); }
  // A mouse event's key text ("" for none): queued behind the keys before
  // it; it never repeats and leaves the held key's repetition alone.
  void mouse(const std::string& text) { keys_.queued(text); }
  // Keys go up unseen while the page does not have the keyboard.
  void focusLost() { keys_.focusLost(); }

  // A typematic code 0..31 makes held keys repeat at its rate; any other
  // code leaves repetition to the browser.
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
  int idOf(const std::string& code);

  RepeatingKeyBuffer keys_;
  std::vector<std::string> codes_;  // a physical key's id is its place here
};

}  // namespace platform::web
