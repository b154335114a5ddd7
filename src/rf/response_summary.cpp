// The response's figures.
#include "rf/response_summary.h"

#include <cmath>
#include <limits>

namespace rf {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Where the SWR crosses 2 between two points, linearly in frequency; the
// inner point when the outer one has no finite SWR.
double crossing(double fInside, double swrInside, double fOutside, double swrOutside) {
  if (!std::isfinite(swrOutside)) return fInside;
  return fInside + (fOutside - fInside) * (kBandSwr - swrInside) / (swrOutside - swrInside);
}

}  // namespace

std::optional<double> returnLossDb(const ReflectionPoint& p) {
  if (!p.gamma || !std::isfinite(p.gamma->real()) || !std::isfinite(p.gamma->imag())) return std::nullopt;
  const double m = std::abs(*p.gamma);
  return m == 0 ? kInfinity : -20 * std::log10(m);
}

std::optional<double> swrOf(const ReflectionPoint& p) {
  if (!p.gamma || !std::isfinite(p.gamma->real()) || !std::isfinite(p.gamma->imag())) return std::nullopt;
  const double m = std::abs(*p.gamma);
  return m >= 1 ? kInfinity : (1 + m) / (1 - m);
}

ResponseSummary summarizeResponse(const std::vector<ReflectionPoint>& points) {
  ResponseSummary s;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::optional<double> rl = returnLossDb(points[i]);
    if (!rl || (s.best && !(*rl > s.bestReturnLossDb))) continue;
    s.best = i;
    s.bestReturnLossDb = *rl;
    s.bestFrequencyMHz = points[i].frequencyMHz;
  }
  if (!s.best) return s;
  const std::size_t b = *s.best;
  const double bestSwr = *swrOf(points[b]);
  if (!(bestSwr <= kBandSwr)) return s;
  s.hasBand = true;
  auto inBand = [&](std::size_t i) {
    const std::optional<double> swr = swrOf(points[i]);
    return swr && *swr <= kBandSwr;
  };
  std::size_t lo = b;
  while (lo > 0 && inBand(lo - 1)) --lo;
  std::size_t hi = b;
  while (hi + 1 < points.size() && inBand(hi + 1)) ++hi;
  s.bandLowMHz = points[lo].frequencyMHz;
  s.bandHighMHz = points[hi].frequencyMHz;
  const std::optional<double> below = lo > 0 ? swrOf(points[lo - 1]) : std::nullopt;
  const std::optional<double> above = hi + 1 < points.size() ? swrOf(points[hi + 1]) : std::nullopt;
  s.lowOpen = !below;
  s.highOpen = !above;
  if (below) s.bandLowMHz = crossing(points[lo].frequencyMHz, *swrOf(points[lo]), points[lo - 1].frequencyMHz, *below);
  if (above)
    s.bandHighMHz = crossing(points[hi].frequencyMHz, *swrOf(points[hi]), points[hi + 1].frequencyMHz, *above);
  return s;
}

}  // namespace rf
