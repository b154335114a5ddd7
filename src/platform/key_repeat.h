// The program's own keyboard repeat: after a typematic code is set, the key
// held down repeats at that code's rate after 250 ms, in place of the host's
// repeat (the window system's or the browser's), whose settings stay untouched.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Repeats per second of a typematic code 0..31 (0 the fastest, 30 per
// second; 31 the slowest, 2 per second).
double typematicRate(int code);

class KeyRepeater {
 public:
  // A code 0..31 starts this program's own repeat; any other code hands
  // repetition back to the host.
  void setCode(int code);
  bool active() const { return period_ > 0; }

  // A new press (not a repetition) of the key at `scanCode`: from now on it
  // is the key that repeats, with the key texts added for it.
  void pressed(int scanCode, double now);
  void addText(int scanCode, const std::string& key);
  void released(int scanCode);
  void releaseAll();

  // Appends to `out` the key texts of the repeats due by `now`, of at most
  // `room` of them; the others are lost, as in a full keyboard buffer.
  void collectDue(double now, int room, std::vector<std::string>& out);

  // Seconds from `now` to the next repeat, or a negative value for none.
  double secondsToNext(double now) const;

 private:
  bool repeating() const { return active() && held_ >= 0 && !texts_.empty(); }

  double period_ = 0;  // seconds between repeats; 0 for the host's repeat
  int held_ = -1;      // scan code of the key held down, -1 for none
  std::vector<std::string> texts_;
  double next_ = 0;  // time of the next repeat
};

}  // namespace platform
