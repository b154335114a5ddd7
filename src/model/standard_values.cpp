// Standard part values: the E series and the snapping to them.
#include "model/standard_values.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace model {

namespace {

// The series as their mantissas: two digits for E6 to E24, three for E48 and
// E96. E24's values from 2.7 to 9.1 are not the rounded geometric series;
// they are the standard's own figures.
constexpr int kE6[] = {10, 15, 22, 33, 47, 68};
constexpr int kE12[] = {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
constexpr int kE24[] = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                        33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
constexpr int kE48[] = {100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169, 178, 187, 196, 205,
                        215, 226, 237, 249, 261, 274, 287, 301, 316, 332, 348, 365, 383, 402, 422, 442,
                        464, 487, 511, 536, 562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
constexpr int kE96[] = {100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
                        147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
                        215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
                        316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
                        464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
                        681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};

struct Series {
  int perDecade;
  const int* mantissas;
  int count;
};

constexpr Series kSeries[] = {
    {6, kE6, 6}, {12, kE12, 12}, {24, kE24, 24}, {48, kE48, 48}, {96, kE96, 96},
};

const Series* seriesOf(double perDecade) {
  for (const Series& s : kSeries)
    if (s.perDecade == perDecade) return &s;
  return nullptr;
}

// 10^0 .. 10^22: every one of them is a double exactly.
constexpr int kExactPowers = 22;
constexpr std::array<double, kExactPowers + 1> exactPowersOfTen() {
  std::array<double, kExactPowers + 1> p{};
  p[0] = 1;
  for (int i = 1; i <= kExactPowers; ++i) p[i] = p[i - 1] * 10;
  return p;
}
constexpr std::array<double, kExactPowers + 1> kPowerOfTen = exactPowersOfTen();

// value / 10^exponent; with one rounding while the power is exact, which
// covers every value a part can have. Further out only the choice between
// two neighbours depends on it, and a rounding more cannot matter there.
double scaledDown(double value, int exponent) {
  if (exponent >= 0 && exponent <= kExactPowers) return value / kPowerOfTen[exponent];
  if (exponent < 0 && -exponent <= kExactPowers) return value * kPowerOfTen[-exponent];
  return std::pow(10.0, std::log10(value) - exponent);
}

// The double nearest mantissa x 10^exponent: the number read as typed, so it
// is the same double at every exponent (0 or an infinity beyond the range).
double decimalValue(int mantissa, int exponent) {
  char text[24];
  std::snprintf(text, sizeof text, "%de%d", mantissa, exponent);
  return std::strtod(text, nullptr);
}

}  // namespace

bool isStandardSeries(double perDecade) { return seriesOf(perDecade) != nullptr; }

double snapToStandardValue(double value, int perDecade) {
  const Series* series = seriesOf(perDecade);
  if (series == nullptr || !(value > 0) || !std::isfinite(value)) return value;
  // The mantissa range of a decade: [first, 10 first), 10 to 99 or 100 to 999.
  const int first = series->mantissas[0];
  const int digits = first == 10 ? 2 : 3;
  int exponent = static_cast<int>(std::floor(std::log10(value))) - (digits - 1);
  double x = scaledDown(value, exponent);
  // The logarithm may land one decade off next to a power of ten.
  if (x < first) x = scaledDown(value, --exponent);
  if (x >= 10.0 * first) x = scaledDown(value, ++exponent);
  int lower = first, upper = 10 * first;
  for (int i = 0; i < series->count; ++i) {
    if (series->mantissas[i] > x) {
      upper = series->mantissas[i];
      break;
    }
    lower = series->mantissas[i];
  }
  // Nearest on the log scale: above the geometric mean of the two
  // neighbours x^2 > lower * upper. No product of neighbours is a square,
  // so only rounding can make them equal; then the upper one is taken.
  const int nearest = x * x >= static_cast<double>(lower) * upper ? upper : lower;
  const double snapped = decimalValue(nearest, exponent);
  return std::isfinite(snapped) && snapped > 0 ? snapped : value;
}

ChangedElements snapNetworkToSeries(Network& net, int perDecade) {
  ChangedElements changed{};
  for (int k = 1; k <= kMaxElements && k <= net.elementCount; ++k) {
    const double kind = kindCode(net, k);
    if (kind != kKindL && kind != kKindC && kind != kKindZ) continue;
    double& value = net.elemTable(k, kMainValue);
    const double snapped = snapToStandardValue(value, perDecade);
    if (std::isnan(value) || snapped == value) continue;
    value = snapped;
    changed[k] = true;
  }
  return changed;
}

}  // namespace model
