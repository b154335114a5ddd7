// The response's figures on points whose SWR is known exactly.
#include "rf/response_summary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A reflection coefficient of the given SWR (real, positive).
rf::ReflectionPoint withSwr(double f, double swr) {
  if (std::isinf(swr)) return {f, rf::Complex(1, 0)};
  return {f, rf::Complex((swr - 1) / (swr + 1), 0)};
}

TEST(ResponseSummary, BestPointAndBandEdgesInterpolatedInSwr) {
  struct Case {
    const char* name;
    std::vector<rf::ReflectionPoint> points;
    bool hasBand;
    double low, high;
    bool lowOpen, highOpen;
    double bestF;
  };
  const std::vector<Case> cases = {
      // SWR 3 -> 1.5 crosses 2 two thirds of the way; 1.2 -> 4 at 0.8 / 2.8.
      {"both edges", {withSwr(10, 3), withSwr(11, 1.5), withSwr(12, 1.2), withSwr(13, 4)}, true,
       10 + 2.0 / 3, 12 + 0.8 / 2.8, false, false, 12},
      {"open at the ends", {withSwr(10, 1.5), withSwr(11, 1.1), withSwr(12, 1.9)}, true, 10, 12, true, true, 11},
      {"exactly 2 at a point", {withSwr(10, 2), withSwr(11, 1), withSwr(12, 2)}, true, 10, 12, true, true, 11},
      {"an open beside the band", {withSwr(10, INFINITY), withSwr(11, 1.5), withSwr(12, 3)}, true, 11, 11 + 1.0 / 3,
       false, false, 11},
      {"an undefined point bounds it", {{10, std::nullopt}, withSwr(11, 1.5), withSwr(12, 1.8)}, true, 11, 12, true,
       true, 11},
      {"no band", {withSwr(10, 3), withSwr(11, 2.5)}, false, 0, 0, false, false, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const rf::ResponseSummary s = rf::summarizeResponse(c.points);
    ASSERT_TRUE(s.best.has_value());
    EXPECT_EQ(s.bestFrequencyMHz, c.bestF);
    EXPECT_EQ(s.hasBand, c.hasBand);
    if (!c.hasBand) continue;
    EXPECT_NEAR(s.bandLowMHz, c.low, 1e-12);
    EXPECT_NEAR(s.bandHighMHz, c.high, 1e-12);
    EXPECT_EQ(s.lowOpen, c.lowOpen);
    EXPECT_EQ(s.highOpen, c.highOpen);
  }
}

TEST(ResponseSummary, FiguresOfSinglePoints) {
  EXPECT_TRUE(std::isinf(*rf::returnLossDb({1, rf::Complex(0, 0)})));
  EXPECT_NEAR(*rf::returnLossDb({1, rf::Complex(0, 0.1)}), 20, 1e-12);
  EXPECT_TRUE(std::isinf(*rf::swrOf({1, rf::Complex(0, -1)})));
  EXPECT_FALSE(rf::swrOf({1, std::nullopt}).has_value());
  EXPECT_FALSE(rf::summarizeResponse({{1, std::nullopt}}).best.has_value());
  EXPECT_FALSE(rf::summarizeResponse({}).best.has_value());
}

}  // namespace
