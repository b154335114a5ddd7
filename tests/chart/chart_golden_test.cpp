// The whole chart with every overlay on, as a golden picture: the grids of
// the chart picture, the constant-Q circles, their labels and the frame.
#include <gtest/gtest.h>

#include "support/golden.h"
#include "support/scenario.h"

namespace {

TEST(ChartGolden, AllOverlaysOn) {
  const auto run = testing_support::runKeys(testing_support::kEnglish50at145 + "<F2><F3><F4>");
  EXPECT_EQ(testing_support::compareWithGolden(run->app.screen, 0, 0, 471, 349, "chart_all_overlays.png"), "");
}

}  // namespace
