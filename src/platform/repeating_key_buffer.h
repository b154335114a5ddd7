// The keys typed on a real keyboard and not yet read, with the repetitions
// of the key held down: the host's own (the window system's or the
// browser's), or this program's once it has set a rate. The back ends with a
// keyboard turn their events into the calls below, so the choice between
// the two repeats is made here alone.
#pragma once

#include <string>

#include "platform/key_buffer.h"
#include "platform/key_repeat.h"

namespace platform {

class RepeatingKeyBuffer {
 public:
  // A new press (not a repetition) of the key `keyId` (any number naming the
  // physical key): from now on it is the key that repeats.
  void pressed(int keyId, double now);
  // A key text the press typed: queued, and repeated with the key.
  void typed(const std::string& key);
  // A key text that never repeats (a mouse event): queued in order, leaving
  // the held key's repetition as it was.
  void queued(const std::string& key) { keys_.push(key); }
  void released(int keyId) { repeater_.released(keyId); }
  // Keys go up unseen while the program does not have the keyboard.
  void focusLost() { repeater_.releaseAll(); }

  // The host repeated the held key, typing `key`: queued only when the
  // program has set no rate of its own and there is room for repeats.
  // Returns whether it was; the text the same repetition types afterwards
  // goes the same way.
  bool hostRepeated(const std::string& key);

  // A typematic code 0..31 makes held keys repeat at its rate (see
  // KeyRepeater); any other code leaves repetition to the host.
  void setRepeatCode(int code);
  // Queues the repetitions of the held key that are due by `now`.
  void addDueRepeats(double now);
  // Seconds from `now` to the next repetition, or a negative value for none.
  double secondsToNextRepeat(double now) const { return repeater_.secondsToNext(now); }

  bool empty() const { return keys_.empty(); }
  std::string pop() { return keys_.pop(); }
  // A function key acts at once, ahead of keys typed before it.
  std::string takeFunctionKey() { return keys_.takeFunctionKey(); }

 private:
  KeyBuffer keys_;
  KeyRepeater repeater_;
  int pressedKey_ = -1;  // the key of the last new press
};

}  // namespace platform
