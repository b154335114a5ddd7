// Program values are doubles, and many of them stand for a count, an index,
// a row or a character code: this is the one test of such a value.
#pragma once

#include <cmath>

namespace platform {

// Whether v is a whole number from lowest to highest, both included. NaN and
// the infinities are not (the bounds are finite numbers).
inline bool isWholeNumberIn(double v, double lowest, double highest) {
  return v >= lowest && v <= highest && v == std::floor(v);
}

}  // namespace platform
