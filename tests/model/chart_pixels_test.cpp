// The mappings between reflection coefficient and chart pixels.
#include "model/chart_pixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct MappingCase {
  double gr, gi;  // reflection coefficient
  double x, y;    // viewport pixel
};

TEST(ChartMapping, UnitCircleEndsAndCentreBothWays) {
  const std::vector<MappingCase> cases = {
      {0, 0, 234, 173},   {1, 0, 466, 173},    {-1, 0, 2, 173},
      {0, 1, 234, 1},     {0, -1, 234, 345},   {0.5, -0.25, 350, 216},
  };
  for (const MappingCase& c : cases) {
    EXPECT_DOUBLE_EQ(model::gammaToPixelX(c.gr), c.x);
    EXPECT_DOUBLE_EQ(model::gammaToPixelY(c.gi), c.y);
    EXPECT_DOUBLE_EQ(model::pixelToGammaRe(c.x), c.gr);
    EXPECT_DOUBLE_EQ(model::pixelToGammaIm(c.y), c.gi);
  }
}

}  // namespace
