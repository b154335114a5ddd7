// The poll clock of the window and the page: a run's polls read the clock
// only now and then, and the time they see is never far behind the real one, at any pace
// of the polls and when the pace changes in the middle of a run.
#include "platform/sparse_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using platform::SparseClock;

constexpr double kSpacing = 0.001;

// Polls `count` times, `pace` seconds apart, from the real time `t` on;
// returns how many polls read the clock and the most the polls' time was
// behind the real one.
struct Polls {
  long reads = 0;
  double worstLate = 0;
};
Polls poll(SparseClock& clock, double& t, double pace, long count) {
  Polls p;
  for (long i = 0; i < count; ++i) {
    t += pace;
    const double seen = clock.pollTime([&] {
      ++p.reads;
      return t;
    });
    p.worstLate = std::max(p.worstLate, t - seen);
  }
  return p;
}

TEST(SparseClock, FastPollsReadRarelyAndSeeTheTimeLateByLessThanTheSpacing) {
  struct Case {
    double pace;
    long polls;
  };
  // A Monte Carlo trial, a slower step, one near the spacing, one slower
  // than a frame.
  for (const Case c : std::vector<Case>{{1e-7, 2000000}, {5e-6, 100000}, {8e-4, 200}, {0.02, 50}}) {
    SparseClock clock(kSpacing);
    double t = 0;
    clock.exactTime([t] { return t; });
    const Polls p = poll(clock, t, c.pace, c.polls);
    EXPECT_LE(p.worstLate, std::max(kSpacing, c.pace)) << "pace " << c.pace;
    // At most one read a poll; from a few polls a read on, no more than a
    // read every half spacing or every kLongestGap polls.
    const double seconds = c.pace * static_cast<double>(c.polls);
    const long most = static_cast<long>(std::max(2 * seconds / kSpacing, static_cast<double>(c.polls) /
                                                                              SparseClock::kLongestGap)) + 20;
    EXPECT_LE(p.reads, std::min(c.polls, most)) << "pace " << c.pace;
  }
}

TEST(SparseClock, APaceThatSlowsDownIsLateOnceAndAnExactReadStartsAgain) {
  SparseClock clock(kSpacing);
  double t = 0;
  clock.exactTime([t] { return t; });
  poll(clock, t, 1e-7, 100000);
  // Steps of 10 ms from here: the gap of the fast polls is late once, by at
  // most that many steps, and the reads follow each step after that.
  const Polls slow = poll(clock, t, 0.01, SparseClock::kLongestGap);
  EXPECT_LE(slow.worstLate, SparseClock::kLongestGap * 0.01);
  EXPECT_EQ(poll(clock, t, 0.01, 10).worstLate, 0);

  poll(clock, t, 1e-7, 100000);
  t += 0.5;  // the run ended; the page waited for a key
  clock.exactTime([t] { return t; });
  EXPECT_EQ(poll(clock, t, 0.01, 10).worstLate, 0) << "the polls of the next run read the clock at once";
}

}  // namespace
