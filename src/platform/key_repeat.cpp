// Typematic rates and the repetition of the key held down.
#include "platform/key_repeat.h"

#include <array>
#include <cmath>

namespace platform {

namespace {

// Turns a held key into timed repeats on a clock the caller supplies. A press sets the first
// repeat a quarter second ahead; polling then hands out the texts due and moves that time on.
// Texts must be added after their press, which clears the old ones.
constexpr double kRepeatDelay = 0.25;  // seconds from the press to the first repeat

constexpr std::array<double, 32> kTypematicRates = {
    30.0, 26.7, 24.0, 21.8, 20.0, 18.5, 17.1, 16.0, 15.0, 13.3, 12.0, 10.9, 10.0, 9.2, 8.6, 8.0,
    7.5,  6.7,  6.0,  5.5,  5.0,  4.6,  4.3,  4.0,  3.7,  3.3,  3.0,  2.7,  2.5,  2.3, 2.1, 2.0};

}  // namespace

double typematicRate(int code) {
  if (code < 0 || code >= static_cast<int>(kTypematicRates.size())) return 0;
  return kTypematicRates[code];
}

void KeyRepeater::setCode(int code) {
  const double rate = typematicRate(code);
  period_ = rate > 0 ? 1.0 / rate : 0;
}

void KeyRepeater::pressed(int scanCode, double now) {
  held_ = scanCode;
  texts_.clear();
  next_ = now + kRepeatDelay;
}

void KeyRepeater::addText(int scanCode, const std::string& key) {
  if (scanCode == held_) texts_.push_back(key);
}

void KeyRepeater::released(int scanCode) {
  if (scanCode == held_) releaseAll();
}

void KeyRepeater::releaseAll() {
  held_ = -1;
  texts_.clear();
}

void KeyRepeater::collectDue(double now, int room, std::vector<std::string>& out) {
  if (!repeating() || next_ > now) return;
  // Counts the repeat at next_ too: with code 20 (period 0.2), next_ 10.0 and now 10.5 give 3, and
  // next_ becomes 10.6. It moves on by all three even when room is smaller.
  const double due = std::floor((now - next_) / period_) + 1;
  for (int i = 0; i < room && i < due; ++i) out.insert(out.end(), texts_.begin(), texts_.end());
  next_ += due * period_;
}

double KeyRepeater::secondsToNext(double now) const {
  if (!repeating()) return -1;
  return next_ > now ? next_ - now : 0;
}

}  // namespace platform
