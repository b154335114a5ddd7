// Picking the dots of a T circle that can land on the screen.
#include "chart/circle_points.h"

#include <algorithm>
#include <cmath>

#include "model/chart_pixels.h"

namespace chart {

namespace {

constexpr double kHalfTurn = 3.14159265358979323846;
constexpr double kTurn = 2 * kHalfTurn;

// The rectangle is widened by this many pixels, and every run by this many
// dots at each end, so that no rounding in the angle sums below can lose a
// dot whose own computation lands inside.
constexpr double kSlackPixels = 2.5;
constexpr double kSlackDots = 2;
// The computed position of a dot may differ from the exact one by a few
// units in the last place of the numbers it is made of; this covers that
// many times over.
constexpr double kRelativeSlack = 1e-12;

struct Span {
  double lo = 0, hi = 0;
};

// Angles in [-pi, pi] whose cosine lies in [c1, c2], shifted by `shift`.
void cosineSpans(double c1, double c2, double shift, std::vector<Span>& out) {
  if (c1 > 1 || c2 < -1) return;
  const double lo = std::acos(std::min(c2, 1.0)), hi = std::acos(std::max(c1, -1.0));
  out.push_back({lo + shift, hi + shift});
  out.push_back({-hi + shift, -lo + shift});
}

// Every copy of the spans, one turn apart, that can meet [0, end].
std::vector<Span> periodicCopies(const std::vector<Span>& spans, double end) {
  std::vector<Span> out;
  const int turns = static_cast<int>(std::ceil(end / kTurn));
  for (int j = -1; j <= turns + 1; ++j)
    for (const Span& s : spans) out.push_back({s.lo + j * kTurn, s.hi + j * kTurn});
  return out;
}

}  // namespace

DotPosition circleDotPosition(const CircleDots& c, double k) {
  const double theta = 2 * k * c.piValue / c.points;
  return {model::gammaToPixelX(c.radius * std::cos(theta) + c.centreRe),
          model::gammaToPixelY(c.radius * std::sin(theta) + c.centreIm)};
}

std::vector<DotRange> circleDotRanges(const CircleDots& c, const PixelRect& rect) {
  std::vector<DotRange> ranges;
  const double n = c.points, r = c.radius;
  if (!(n >= 1 && n <= kMaxCircleDots) || !(r > 0) || !std::isfinite(r) || !std::isfinite(c.centreRe) ||
      !std::isfinite(c.centreIm) || !(c.piValue > 0 && c.piValue <= 8))
    return ranges;

  // The rectangle in reflection-coefficient units, widened.
  const double slack = kRelativeSlack * (r + std::fabs(c.centreRe) + std::fabs(c.centreIm));
  const double re1 = model::pixelToGammaRe(rect.x1 - kSlackPixels) - slack;
  const double re2 = model::pixelToGammaRe(rect.x2 + kSlackPixels) + slack;
  const double im1 = model::pixelToGammaIm(rect.y2 + kSlackPixels) - slack;
  const double im2 = model::pixelToGammaIm(rect.y1 - kSlackPixels) + slack;

  // Angles at which the circle is inside the rectangle's columns (a cosine
  // condition) and inside its rows (a sine condition, the cosine of the
  // angle less a quarter turn).
  std::vector<Span> columns, rows;
  cosineSpans((re1 - c.centreRe) / r, (re2 - c.centreRe) / r, 0, columns);
  cosineSpans((im1 - c.centreIm) / r, (im2 - c.centreIm) / r, kHalfTurn / 2, rows);
  const double end = 2 * c.piValue;  // the angle of the last dot
  const std::vector<Span> columnCopies = periodicCopies(columns, end), rowCopies = periodicCopies(rows, end);

  const double dotsPerAngle = n / end;
  for (const Span& a : columnCopies)
    for (const Span& b : rowCopies) {
      const double lo = std::max({a.lo, b.lo, 0.0}), hi = std::min({a.hi, b.hi, end});
      if (lo > hi) continue;
      const double first = std::max(1.0, std::floor(lo * dotsPerAngle) - kSlackDots);
      const double last = std::min(n, std::ceil(hi * dotsPerAngle) + kSlackDots);
      if (first <= last) ranges.push_back({first, last});
    }

  std::sort(ranges.begin(), ranges.end(), [](const DotRange& a, const DotRange& b) { return a.first < b.first; });
  std::vector<DotRange> merged;
  for (const DotRange& range : ranges) {
    if (!merged.empty() && range.first <= merged.back().last + 1)
      merged.back().last = std::max(merged.back().last, range.last);
    else
      merged.push_back(range);
  }
  return merged;
}

}  // namespace chart
