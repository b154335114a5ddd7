// The figures of a response over frequency that the response view states:
// the best return loss and where it is, and the band around it where the SWR
// stays at or below 2.
#pragma once

#include <optional>
#include <vector>

#include "rf/touchstone_writer.h"

namespace rf {

inline constexpr double kBandSwr = 2;

// -20 log10 |gamma| (infinite for a perfect match) and (1 + |gamma|) /
// (1 - |gamma|) (infinite on and outside the unit circle); nothing for an
// undefined point.
std::optional<double> returnLossDb(const ReflectionPoint& p);
std::optional<double> swrOf(const ReflectionPoint& p);

struct ResponseSummary {
  // The defined point of the highest return loss (the first of equals), when
  // there is one.
  std::optional<std::size_t> best;
  double bestReturnLossDb = 0;
  double bestFrequencyMHz = 0;
  // The band of SWR <= 2 that holds the best point, when its SWR is at most
  // 2: each edge where the SWR, taken linearly between two neighbouring
  // points, crosses 2; at the first or last frequency (open) where the band
  // reaches it or an undefined point bounds it.
  bool hasBand = false;
  double bandLowMHz = 0, bandHighMHz = 0;
  bool lowOpen = false, highOpen = false;
  double bandWidthMHz() const { return bandHighMHz - bandLowMHz; }
};

// `points` in rising frequency.
ResponseSummary summarizeResponse(const std::vector<ReflectionPoint>& points);

}  // namespace rf
