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

// A sweep with a step of 0 runs until ESC and never waits. A wait in the
// keys it polls never passed, as no idle step moved the clock: the soak's
// seed 10 ran for ever. Each poll without an idle step between now takes
// an idle step's time.
TEST(KnownFinds, AWaitPassesWhileASweepPollsWithoutWaiting) {
  const auto run = runKeys(kEnglish50at145 + "II50<Enter>X10<Enter><F8>L0.022<Enter>S!93<Enter>42823<Enter>0<Enter>"
                           "<wait:0.5><Esc>");
  EXPECT_EQ(run->ended, platform::headless::EndReason::Script);
  EXPECT_EQ(run->app.chart.markCount, 1);  // the first pass records, the others find its mark
  EXPECT_EQ(run->app.net.f0, 145);         // restored after the ESC
  EXPECT_GE(run->host.virtualSeconds(), 0.5);
}
