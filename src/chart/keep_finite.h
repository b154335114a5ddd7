// Storing a computed value so that a failed computation (a division by zero,
// an overflow) is skipped and leaves its target as it was.
#pragma once

#include <cmath>

namespace chart {

inline void keepFinite(double& target, double value) {
  if (std::isfinite(value)) target = value;
}

}  // namespace chart
