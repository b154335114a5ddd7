// The one test of a program value that stands for a count, an index or a code:
// a whole number inside its range, never NaN or an infinity.
#include "platform/whole_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Case {
  double v, lowest, highest;
  bool whole;
};

TEST(WholeNumber, InsideItsRangeBothEndsIncluded) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {1, 1, 8, true},
      {8, 1, 8, true},
      {0, 1, 8, false},
      {9, 1, 8, false},
      {2.5, 1, 8, false},
      {7.999999, 1, 8, false},
      {-0.0, 0, 255, true},
      {255, 0, 255, true},
      {nan, 0, 255, false},
      {inf, 0, 255, false},
      {-inf, -1e300, 0, false},
      {1e15, 0, 999999999999999, false},
      {999999999999999, 0, 999999999999999, true},
      {-3, -5, -1, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::isWholeNumberIn(c.v, c.lowest, c.highest), c.whole)
        << c.v << " in " << c.lowest << ".." << c.highest;
}

}  // namespace
