// The program's fault rule for computed values: a computation that fails (a
// division by zero, an overflow) is skipped and leaves its target as it was.
#pragma once

#include <cmath>

namespace model {

inline void keepFinite(double& target, double value) {
  if (std::isfinite(value)) target = value;
}

}  // namespace model
