// Snapping to the E series: a table of part values, a search over decades
// written here from the series lists, the halfway rule, and which elements
// of a network a snap changes.
#include "model/standard_values.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <random>
#include <vector>

#include "support/scenario.h"

namespace {

// The series of the standard for fixed resistors and capacitors, typed in
// again here, as figures of one decade.
const std::map<int, std::vector<int>>& seriesLists() {
  static const std::map<int, std::vector<int>> lists = {
      {6, {10, 15, 22, 33, 47, 68}},
      {12, {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82}},
      {24, {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30, 33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91}},
      {48, {100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169, 178, 187, 196, 205,
            215, 226, 237, 249, 261, 274, 287, 301, 316, 332, 348, 365, 383, 402, 422, 442,
            464, 487, 511, 536, 562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953}},
      {96, {100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
            147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
            215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
            316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
            464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
            681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976}},
  };
  return lists;
}

// The double a user gets by typing figures "m" and exponent "e".
double typed(int mantissa, int exponent) {
  char text[32];
  std::snprintf(text, sizeof text, "%de%d", mantissa, exponent);
  return std::strtod(text, nullptr);
}

// Every series value from three decades below the value to three above,
// the one whose logarithm is nearest in long double.
double nearestBySearch(double value, int perDecade) {
  const std::vector<int>& figures = seriesLists().at(perDecade);
  const long double logValue = std::log10(static_cast<long double>(value));
  const int decade = static_cast<int>(std::floor(logValue));
  long double bestDistance = INFINITY;
  double best = 0;
  for (int e = decade - 3; e <= decade + 3; ++e) {
    for (const int m : figures) {
      const long double distance = std::fabs(std::log10(static_cast<long double>(m)) + e - logValue);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = typed(m, e);
      }
    }
  }
  return best;
}

TEST(StandardValues, SnapsPartValuesToTheirSeries) {
  const struct {
    double value;
    int series;
    double snapped;
  } cases[] = {
      {0.0213, 12, 0.022},  // 22 nH in uH, the double typing 0.022 gives
      {43.9, 24, 43},       {47.5, 96, 47.5},    {47.4, 96, 47.5},     {48.2, 96, 48.7},
      // Around a decade: 953.9 and 1048.8 are E24's geometric midpoints.
      {990, 24, 1000},      {953, 24, 910},      {954, 24, 1000},      {1048, 24, 1000},
      {1049, 24, 1100},     {1049, 12, 1000},    {1000, 48, 1000},     {999.99, 96, 1000},
      {9.6, 6, 10},         {8.2, 6, 6.8},       {8.3, 6, 10},
      // E24's figures that are not the rounded geometric series.
      {2.8, 24, 2.7},       {2.9, 24, 3.0},      {4.4, 24, 4.3},       {9.0, 24, 9.1},
      {8.6, 24, 8.2},       {5.3, 24, 5.1},
      // Many decades away.
      {4.4e-15, 24, 4.3e-15}, {3.33e20, 12, 3.3e20}, {1.234e-30, 96, 1.24e-30},
      {7e200, 48, 7.15e200},  {1.5e-300, 6, 1.5e-300}, {2.05e305, 96, 2.05e305},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(model::snapToStandardValue(c.value, c.series), c.snapped) << c.value << " in E" << c.series;
    EXPECT_EQ(nearestBySearch(c.value, c.series), c.snapped) << "the table itself, " << c.value;
  }
  // The exact double of 22 nH, not the product of a figure and a power.
  EXPECT_NE(model::snapToStandardValue(0.0213, 12), 2.2 * 0.01);
}

TEST(StandardValues, AgreeWithASearchOverDecades) {
  std::mt19937_64 draws(2024);
  std::uniform_real_distribution<double> logs(-40, 40);
  for (const auto& [series, figures] : seriesLists()) {
    for (int i = 0; i < 2000; ++i) {
      const double value = std::pow(10.0, logs(draws));
      ASSERT_EQ(model::snapToStandardValue(value, series), nearestBySearch(value, series))
          << value << " in E" << series;
    }
  }
}

TEST(StandardValues, EverySeriesValueStaysWhereItIs) {
  for (const auto& [series, figures] : seriesLists())
    for (const int e : {-12, -3, 0, 4, 15})
      for (const int m : figures)
        ASSERT_EQ(model::snapToStandardValue(typed(m, e), series), typed(m, e)) << m << "e" << e;
}

// No two neighbours of a series have a square product, so no double lies
// exactly halfway; the double nearest the midpoint, whose square is the
// product as far as a double holds it, goes up, the one below it down.
TEST(StandardValues, TheDoubleAtTheMidpointGoesUp) {
  const struct {
    int lower, upper, series;
  } pairs[] = {{10, 12, 12}, {10, 11, 24}, {15, 22, 6}, {27, 30, 24}, {100, 102, 96}, {33, 47, 6}};
  for (const auto& p : pairs) {
    const double midpoint = std::sqrt(static_cast<double>(p.lower) * p.upper);
    ASSERT_EQ(midpoint * midpoint, static_cast<double>(p.lower) * p.upper);
    EXPECT_EQ(model::snapToStandardValue(midpoint, p.series), p.upper) << p.lower << "-" << p.upper;
    EXPECT_EQ(model::snapToStandardValue(std::nextafter(midpoint, 0.0), p.series), p.lower) << p.lower;
  }
}

TEST(StandardValues, LeavesWhatHasNoStandardValue) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const double value : {0.0, -0.0, -47.0, -1e-9, inf, -inf, std::numeric_limits<double>::denorm_min()})
    for (const int series : {6, 24, 96}) EXPECT_EQ(model::snapToStandardValue(value, series), value) << value;
  // The largest double is nearest to 1.8e308 in E24, which no double holds,
  // and to 1.5e308 in E6, which one does.
  EXPECT_EQ(model::snapToStandardValue(DBL_MAX, 24), DBL_MAX);
  EXPECT_EQ(model::snapToStandardValue(DBL_MAX, 6), 1.5e308);
  EXPECT_TRUE(std::isnan(model::snapToStandardValue(std::nan(""), 24)));
  for (const int series : {0, 1, 7, 25, 192, -24}) EXPECT_EQ(model::snapToStandardValue(43.9, series), 43.9) << series;
  for (const double series : {6.0, 12.0, 24.0, 48.0, 96.0}) EXPECT_TRUE(model::isStandardSeries(series));
  for (const double series : {0.0, 6.5, 23.0, 1e9, std::nan("")}) EXPECT_FALSE(model::isStandardSeries(series));
}

TEST(StandardValues, SnapsTheMainValuesOfLCAndZOnly) {
  model::Network net;
  testing_support::setElement(net, 1, 'L', 0.0213, 'S', 3.3, 0.7, 0.2);
  testing_support::setElement(net, 2, 'C', 43.9, 'P', 12.5);
  testing_support::setElement(net, 3, 'Z', 51.3, 'S', 10.4);
  testing_support::setElement(net, 4, 'T', 0.123, '0', 73.0, 0.66, 0.1);
  testing_support::setElement(net, 5, 'C', 47, 'S');  // already a standard value
  testing_support::setElement(net, 6, 'L', std::nan(""), 'P');
  testing_support::setElement(net, 7, 'Z', -50, 'P', 5.5);
  testing_support::setElement(net, 8, 'C', 43.9, 'S');  // beyond the chain
  net.elementCount = 7;
  const model::Network before = net;
  const model::ChangedElements changed = model::snapNetworkToSeries(net, 24);
  const model::ChangedElements expected = {false, true, true, true, false, false, false, false, false};
  EXPECT_EQ(changed, expected);
  const double mains[] = {0, 0.022, 43, 51, 0.123, 47};
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(model::mainValue(net, k), mains[k]) << k;
  EXPECT_TRUE(std::isnan(model::mainValue(net, 6)));
  EXPECT_EQ(model::mainValue(net, 7), -50);
  EXPECT_EQ(model::mainValue(net, 8), 43.9);
  EXPECT_EQ(net.auxTable.cells(), before.auxTable.cells());
  for (int k = 0; k <= 10; ++k)
    for (const int column : {0, 2, 3, 4, 5}) EXPECT_EQ(net.elemTable(k, column), before.elemTable(k, column));
}

}  // namespace
