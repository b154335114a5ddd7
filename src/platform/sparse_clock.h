// How often the polls of a long run read the clock. A read costs about as
// much as a Monte Carlo trial in the window (a system call's worth) and more
// than one on the page (a call into the browser), and a run polls once a
// trial or more, so reading it at every poll took a large part of the run's
// time. Here only some polls read it; the others see the time of the last
// read. The gap between reads follows how fast the polls come: it doubles
// while a read finds less than half of `spacing` passed, up to kLongestGap
// polls (a read then costs little in each), and goes back to one poll when
// a read finds more than `spacing` passed, so that a run whose steps become
// slow is late for its frame at most once, by kLongestGap of them. After
// each exact read (a showing of the frame, a wait) the polls start again at
// one read each. The owner hands the clock in (pollTime, exactTime).
#pragma once

namespace platform {

class SparseClock {
 public:
  static constexpr long kLongestGap = 256;

  explicit SparseClock(double spacing) : spacing_(spacing) {}

  // The time as a poll sees it, read with `now` when a read is due, and the
  // time read now with it (a showing, a wait), after which the polls read
  // at once again.
  template <typename Now>
  double pollTime(Now now) {
    if (++skipped_ >= gap_) read(now());
    return last_;
  }
  template <typename Now>
  double exactTime(Now now) {
    skipped_ = 0;
    gap_ = 1;
    last_ = now();
    return last_;
  }

 private:
  // The time a poll read.
  void read(double t) {
    skipped_ = 0;
    const double passed = t - last_;
    last_ = t;
    if (passed > spacing_)
      gap_ = 1;
    else if (passed < spacing_ / 2 && gap_ < kLongestGap)
      gap_ *= 2;
  }

  double spacing_;
  double last_ = 0;
  long gap_ = 1;      // polls from one read to the next
  long skipped_ = 0;  // polls since the last read
};

}  // namespace platform
