// The keys typed in the page, in the order they came, as the program's key
// texts, with the repetitions of a held key: the browser's own repeat, or
// the program's when it has set a rate.
#pragma once

#include <string>
#include <vector>

#include "platform/key_buffer.h"
#include "platform/key_repeat.h"

namespace platform::web {

class BrowserKeys {
 public:
  // A key went down: `code` names the physical key ("KeyA"), `text` is its
  // key text ("" for a key the program does not know), `autoRepeat` is set
  // on the browser's own repetitions.
  void keyDown(const std::string& code, const std::string& text, bool autoRepeat, double now);
  void keyUp(const std::string& code);
  // Keys go up unseen while the page does not have the keyboard.
  void focusLost() { repeater_.releaseAll(); }

  // A typematic code 0..31 makes held keys repeat at its rate (see
  // KeyRepeater); any other code leaves repetition to the browser.
  void setRepeatCode(int code);
  void addDueRepeats(double now);
  double secondsToNextRepeat(double now) const { return repeater_.secondsToNext(now); }

  bool empty() const { return keys_.empty(); }
  std::string pop() { return keys_.pop(); }
  std::string takeFunctionKey() { return keys_.takeFunctionKey(); }

 private:
  int idOf(const std::string& code);

  KeyBuffer keys_;
  KeyRepeater repeater_;
  std::vector<std::string> codes_;  // a physical key's id is its place here
};

}  // namespace platform::web
