// The frame pacing of the window and the browser back ends: at most one
// showing a frame period, and a poll that a long run's step asked about shows
// the frame exactly when the answer said so.
#include "platform/frame_pacing.h"

#include <gtest/gtest.h>

namespace {

using platform::FramePacing;

TEST(FramePacing, APromiseHoldsForTheNextPollOnly) {
  FramePacing pacing(0.016);
  EXPECT_TRUE(pacing.promise(0));
  EXPECT_TRUE(pacing.pollShows(0.0001));
  pacing.shown(0.0001);
  // Not due when asked: that poll does not show, though its time has come.
  EXPECT_FALSE(pacing.promise(0.0160));
  EXPECT_FALSE(pacing.pollShows(0.0200));
  // A poll nobody asked about goes by the time.
  EXPECT_TRUE(pacing.pollShows(0.0200));
  // Due when asked: that poll shows, whatever the time then.
  EXPECT_TRUE(pacing.promise(0.0170));
  EXPECT_TRUE(pacing.pollShows(0.0170));
  pacing.shown(0.0170);
  EXPECT_FALSE(pacing.pollShows(0.0200));
}

TEST(FramePacing, AWaitDropsAPromiseThatNoPollTook) {
  FramePacing pacing(0.016);
  pacing.shown(1);
  EXPECT_FALSE(pacing.promise(1.001));
  EXPECT_TRUE(pacing.waitShows(1.5));  // the run ended before its poll; the idle step shows
  pacing.shown(1.5);
  EXPECT_TRUE(pacing.pollShows(1.6));  // by the time again
  pacing.shown(1.6);
  EXPECT_FALSE(pacing.promise(1.601));
  pacing.lapse();
  EXPECT_TRUE(pacing.pollShows(1.7));
}

}  // namespace
