// The minimax search on problems whose answer is known in closed form: a
// best straight line in the Chebyshev sense, optima beyond the bounds, a
// start that cannot be bettered, and nothing to search.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "analysis/minimax_search.h"

namespace {

using analysis::MinimaxSearch;

void runToEnd(MinimaxSearch& search) {
  while (search.step()) {
  }
}

// The straight line a + b t nearest e^t on [0, 1] in the largest error: its
// slope is e - 1, it touches e^t's tangent at ln(e - 1), and its error is
// (2 - e + (e - 1) ln(e - 1)) / 2 (the equal-ripple line of a convex curve).
TEST(MinimaxSearch, FindsTheEqualRippleLine) {
  const double e = std::exp(1.0), xi = std::log(e - 1);
  const double error = (2 - e + (e - 1) * xi) / 2;
  const double intercept = (1 + (e - 1) - (e - 1) * xi) / 2;
  std::vector<double> t;
  for (int i = 0; i <= 1000; ++i) t.push_back(i / 1000.0);
  const auto magnitudes = [&](const std::vector<double>& v, std::vector<double>& m) {
    m.clear();
    for (const double x : t) m.push_back(std::abs(v[0] + v[1] * x - std::exp(x)));
  };
  MinimaxSearch search({1, 1}, magnitudes);
  runToEnd(search);
  EXPECT_NEAR(search.bestWorst(), error, error * 1e-4);
  EXPECT_NEAR(search.bestValues()[0], intercept, 1e-3);
  EXPECT_NEAR(search.bestValues()[1], e - 1, 1e-3);

  // The same search again gives the same point, bit for bit.
  MinimaxSearch again({1, 1}, magnitudes);
  runToEnd(again);
  EXPECT_EQ(again.bestValues(), search.bestValues());
  EXPECT_EQ(again.evaluations(), search.evaluations());
}

// Each value wants to reach a target far outside its box: it ends at the
// nearer bound, a factor of 10 from its start, with its sign.
TEST(MinimaxSearch, StopsAtTheBoundsAndKeepsTheSign) {
  struct Case {
    double start, target, bound;
  };
  const std::vector<Case> cases = {{1, 1000, 10}, {-2, -1000, -20}, {3, 1e-4, 0.3}, {-0.5, -1e-6, -0.05}};
  std::vector<double> start;
  for (const Case& c : cases) start.push_back(c.start);
  MinimaxSearch search(start, [&](const std::vector<double>& v, std::vector<double>& m) {
    m.clear();
    for (std::size_t i = 0; i < cases.size(); ++i) m.push_back(std::abs(std::log(v[i] / cases[i].target)));
  });
  runToEnd(search);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(search.bestValues()[i] / cases[i].bound, 1, 1e-6);
    EXPECT_LE(std::abs(search.bestValues()[i]), std::abs(cases[i].start) * 10 * (1 + 1e-12));
    EXPECT_GE(std::abs(search.bestValues()[i]), std::abs(cases[i].start) / 10 * (1 - 1e-12));
  }
}

// Undefined magnitudes everywhere but at the start, or a start that is
// already perfect: the start is what comes back.
TEST(MinimaxSearch, NeverEndsWorseThanItsStart) {
  const std::vector<double> start = {2, 5, 7};
  MinimaxSearch undefinedElsewhere(start, [&](const std::vector<double>& v, std::vector<double>& m) {
    m.assign(3, v == start ? 0.4 : std::numeric_limits<double>::quiet_NaN());
  });
  runToEnd(undefinedElsewhere);
  EXPECT_EQ(undefinedElsewhere.bestValues(), start);
  EXPECT_EQ(undefinedElsewhere.bestWorst(), 0.4);

  MinimaxSearch perfect(start, [&](const std::vector<double>& v, std::vector<double>& m) {
    m = {std::abs(v[0] - 2), std::abs(v[1] - 5), std::abs(v[2] - 7)};
  });
  runToEnd(perfect);
  EXPECT_EQ(perfect.bestValues(), start);
  EXPECT_EQ(perfect.iterations(), 1);
}

// Undefined everywhere, the start too (a band outside a measured load's
// frequencies): the search ends, with the start.
TEST(MinimaxSearch, EndsWhereNothingIsDefined) {
  const std::vector<double> start = {2, 5};
  MinimaxSearch search(start, [](const std::vector<double>&, std::vector<double>& m) {
    m.assign(4, std::numeric_limits<double>::quiet_NaN());
  });
  runToEnd(search);
  EXPECT_EQ(search.bestValues(), start);
  EXPECT_TRUE(std::isinf(search.bestWorst()));
}

TEST(MinimaxSearch, WithNothingToMoveEvaluatesTheStartOnce) {
  MinimaxSearch search({}, [](const std::vector<double>&, std::vector<double>& m) { m = {0.3, 0.5}; });
  EXPECT_TRUE(search.step());
  EXPECT_FALSE(search.step());
  EXPECT_EQ(search.bestWorst(), 0.5);
  EXPECT_EQ(search.evaluations(), 1);
}

}  // namespace
