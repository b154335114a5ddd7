// Inputs that once went wrong, kept as they were found.
#include <gtest/gtest.h>

#include <string>

#include "chart/circle_points.h"
#include "reliability/state_checks.h"
#include "support/scenario.h"

namespace {

using testing_support::kEnglish50at145;
using testing_support::runKeys;

// A start just off -Z0 puts the readout far off the chart: the T circle
// round it has 9 999 096 dots. Each "t" took a third of a second, so a held
// key froze the program for minutes; now each computes a few hundred dots.
TEST(KnownFinds, HoldingTOnAFarOffCircleIsCheap) {
  const std::string circle = kEnglish50at145 + "II-49.991<Enter>X0<Enter>T<Left><wait:0.1>T";
  const auto drawn = runKeys(circle);
  const chart::ChartState& c = drawn->app.chart;
  ASSERT_EQ(c.circlePoints, 9999096);
  double dots = 0;
  for (const chart::DotRange& r : chart::circleDotRanges(
           {c.circleCentreRe, c.circleCentreIm, c.circleRadius, c.circlePoints, drawn->app.net.piValue},
           {-1, -1, 638, 348}))
    dots += r.last - r.first + 1;
  EXPECT_LT(dots, 1000);

  const auto held = runKeys(circle + std::string(200, 't'));
  EXPECT_EQ(reliability::chartPixels(held->app.screen), reliability::chartPixels(drawn->app.screen));
}

}  // namespace
