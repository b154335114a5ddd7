// The pure parts of the analyses: the uniform generator against values
// worked out independently, the drawn values of a trial, and the element
// step of the automatic tuning with its ties.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "analysis/auto_tuning.h"
#include "analysis/monte_carlo.h"
#include "analysis/run_support.h"
#include "analysis/trial_draws.h"
#include "model/evaluation.h"
#include "output/number_text.h"
#include "state/random.h"
#include "support/app_fixture.h"

namespace {

using analysis::UniformRandom;

// SplitMix64 from the start state, computed with Python's integers:
// s += 0x9E3779B97F4A7C15; z = s; z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9;
// z = (z ^ z >> 27) * 0x94D049BB133111EB; z ^= z >> 31; r = (z >> 11) / 2^53.
TEST(UniformRandom, FollowsItsSequenceFromTheFixedStart) {
  const struct {
    uint64_t bits;
    double r;
  } expected[] = {
      {0xcb126580a8686446ULL, 0.7932494582277356}, {0x347772867831b1aeULL, 0.20494762213656403},
      {0xcfd0f2035baeb9fdULL, 0.8117820032309123}, {0x385666d4bed991a3ULL, 0.22006838506681548},
      {0x7056944564569060ULL, 0.43882109350337317},
  };
  UniformRandom bits, draws;
  for (const auto& e : expected) {
    EXPECT_EQ(bits.nextBits(), e.bits);
    EXPECT_EQ(draws.next(), e.r);
  }
}

TEST(UniformRandom, StaysInsideTheUnitIntervalAndIsEvenlySpread) {
  UniformRandom random;
  int below[10] = {};
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) {
    const double r = random.next();
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 1);
    ++below[static_cast<int>(r * 10)];
  }
  for (const int n : below) EXPECT_NEAR(n, kDraws / 10, 500);  // about 5 standard deviations
}

TEST(UniformRandom, DrawsTakenAtOnceAreTheNextOnes) {
  for (const int count : {0, 1, 7}) {
    UniformRandom oneByOne, atOnce;
    oneByOne.nextBits();  // not from the start
    atOnce.nextBits();
    const uint64_t counter = atOnce.take(count);
    for (int i = 1; i <= count; ++i) {
      const uint64_t bits = oneByOne.nextBits();
      EXPECT_EQ(UniformRandom::bitsAt(counter, i), bits) << count << " " << i;
      EXPECT_EQ(UniformRandom::unit(bits), static_cast<double>(bits >> 11) / 9007199254740992.0);
    }
    EXPECT_EQ(atOnce.state(), oneByOne.state()) << count;
  }
}

// The values of a trial against the draws one by one: each element in
// order, main value before second value, drawnValue on the nominal copy, a
// value that is not finite leaving the nominal one. Bit for bit, and the
// generator ends in the same state.
TEST(TrialDraws, AreTheDrawsOneByOneBitForBit) {
  const double huge = 1e308, tiny = 1e-310;
  const struct {
    const char* what;
    double tolZ, tolC, tolL, tolLength, tolImpedance;
    double capacitor;  // the capacitor's nominal value
  } cases[] = {
      {"ordinary", 0.1, 0.05, 0.02, 0.01, 0.2, 22},
      {"none", 0, 0, 0, 0, 0, 22},
      {"negative and beyond 100 % for C", 0.001, -3.5, 1, 0.5, 0, 22},
      {"a tolerance too small to scale exactly", 0.1, tiny, 0.1, 0.1, 0.1, 22},
      {"draws near the largest value", 0.1, 0.5, 0.1, 0.1, 0.1, 1e305},
      {"draws that overflow", 0.1, 1.5, 0.1, 0.1, 0.1, huge},
      {"an undefined nominal value", 0.1, 0.1, 0.1, 0.1, 0.1, std::nan("")},
  };
  const struct {
    double kind, main, aux;
  } chain[] = {{'Z', 30, -20}, {'C', 0, 7}, {'L', 0.1, 0}, {'T', 0.3, 75}, {'Q', 5, 6}, {'Z', -1e-300, 4e5}};
  constexpr int kRows = 6;
  for (const auto& c : cases) {
    model::Network n;
    analysis::AnalysisState a;
    a.tolZ = c.tolZ, a.tolC = c.tolC, a.tolL = c.tolL, a.tolLineLength = c.tolLength;
    a.tolLineImpedance = c.tolImpedance;
    for (int e = 1; e <= kRows; ++e) {
      const auto& element = chain[e - 1];
      n.elemTable(e, model::kKindCode) = element.kind;
      n.elemTableCopy(e, model::kMainValue) = element.kind == 'C' ? c.capacitor : element.main;
      n.auxTableCopy(e, model::kAuxValue) = element.aux;
      n.elemTable(e, model::kMainValue) = n.auxTable(e, model::kAuxValue) = -99;  // a trial's leftovers
    }
    analysis::TrialDraws draws(n, a, kRows);
    EXPECT_EQ(draws.count(), 2 + 1 + 1 + 2 + 2) << c.what;
    UniformRandom expected;
    for (int trial = 0; trial < 300; ++trial) {
      draws.draw(a.random);
      for (int e = 1; e <= kRows; ++e) {
        const double kind = n.elemTable(e, model::kKindCode);
        const double tolMain = kind == 'Z' ? c.tolZ : kind == 'C' ? c.tolC : kind == 'L' ? c.tolL : c.tolLength;
        const double tolAux = kind == 'Z' ? c.tolZ : c.tolImpedance;
        const bool drawsMain = kind != 'Q', drawsAux = kind == 'Z' || kind == 'T';
        for (const int column : {0, 1}) {
          const double nominal = column == 0 ? n.elemTableCopy(e, model::kMainValue) : n.auxTableCopy(e, model::kAuxValue);
          double want = nominal;
          if (column == 0 ? drawsMain : drawsAux) {
            const double value = analysis::drawnValue(nominal, column == 0 ? tolMain : tolAux, expected.next());
            if (std::isfinite(value)) want = value;
          }
          const double got = column == 0 ? n.elemTable(e, model::kMainValue) : n.auxTable(e, model::kAuxValue);
          if (std::isnan(want))
            ASSERT_TRUE(std::isnan(got)) << c.what << " trial " << trial << " element " << e;
          else
            ASSERT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(want))
                << c.what << " trial " << trial << " element " << e << " column " << column;
        }
      }
      ASSERT_EQ(a.random.state(), expected.state()) << c.what;
    }
  }
}

TEST(DrawnValue, SpansTheToleranceBandAroundTheNominal) {
  const struct {
    double nominal, tol, r, drawn;
  } cases[] = {
      {100, 0.1, 0, 90}, {100, 0.1, 0.5, 100}, {100, 0.1, 0.75, 105}, {-40, 0.05, 0.25, -39},
      {22, 0, 0.9, 22},  {10, 1.5, 0, -5},      {0, 0.1, 0.3, 0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(analysis::drawnValue(c.nominal, c.tol, c.r), c.drawn) << c.nominal << " " << c.r;
}

// One element in series after a short circuit, on z0 = 50: a resistor of R
// ohm ends at R / 50.
struct StepBench : testing_support::AppBench {
  explicit StepBench(char kind, double value) {
    model::Network& n = app.net;
    n.arcPoints = n.arcPointsDrawn = 1;
    n.nodeTable(0, model::kGammaRe) = -1;
    n.nodeTable(0, model::kDrawnFlag) = 1;
    n.elementCount = 1;
    n.evalFirst = n.evalLast = 1;
    n.elemTable(1, model::kKindCode) = kind;
    n.elemTable(1, model::kMainValue) = value;
    n.elemTable(1, model::kConnCode) = 'S';
    n.evalFromStart = 1;
  }
  double value() const { return app.net.elemTable(1, model::kMainValue); }
};

TEST(ElementStep, KeepsOneStepUpOrTwoDownOrComesBack) {
  // s = 1 %: the value after the step, worked out by hand.
  const double up = 1.01, down = 0.99;
  const struct {
    char kind;
    double start, after;
    const char* why;
  } cases[] = {
      {'Z', 40, 40 * up, "up lowers the cost"},
      {'Z', 60, 60 * up * down * down, "up is worse, two down are better"},
      {'Z', 50, 50 * up * down * down * up, "at the centre neither is better"},
      // A kind the evaluation passes over: every cost is the same, so the
      // step up is no gain (F1 = F0) and the lower value stays (F2 = F0).
      {'Q', 50, 50 * up * down * down, "ties"},
      {'Z', 0, 0, "a value of 0 cannot move"},
      // A series C of 1.637e-153 pF or less has a reactance that overflows,
      // so the end is undefined there: a cost that is no number is never
      // better than one that is.
      {'C', 1.63e-153, 1.63e-153 * up, "up makes an undefined end defined"},
  };
  for (const auto& c : cases) {
    StepBench bench(c.kind, c.start);
    analysis::elementStep(bench.app, 1);
    EXPECT_DOUBLE_EQ(bench.value(), c.after) << c.why;
  }
}

TEST(ElementStep, BeyondTheChainOnlyEvaluates) {
  StepBench bench('Z', 60);
  analysis::elementStep(bench.app, 2);
  EXPECT_EQ(bench.value(), 60);
  const double r = 60.0 / 50;  // Gamma = (r - 1) / (r + 1)
  EXPECT_NEAR(bench.app.analysis.matchCost, std::pow((r - 1) / (r + 1), 2), 1e-12);  // the short is 1e-12 inside the chart
}

}  // namespace

namespace {

// Which steps try two passes at once, given whether each try paired: after
// failures in a row 1, 2, 4, 8, 16, 16 steps go one by one; a pair resets.
TEST(PairTries, BackOffAfterFailuresInARowAndStartAgainAfterAPair) {
  analysis::PairTries tries;
  std::string seen;
  const std::string outcomes = "nnnnnnnyn";  // of the tries, in order
  size_t next = 0;
  for (int step = 0; step < 80 && next < outcomes.size(); ++step) {
    if (!tries.now()) {
      seen += '.';
      continue;
    }
    seen += outcomes[next];
    tries.took(outcomes[next++] == 'y');
  }
  EXPECT_EQ(seen, "n.n..n....n........n................n................n................yn");
}

TEST(CountText, IsTheFreeFormNumber) {
  for (const double n : {0.0, 1.0, 9.0, 10.0, 99999.0, 5000.0, 123456789012345.0, 1e15, 2.5, -1.0, 1e300})
    EXPECT_EQ(analysis::countText(n), output::freeFormNumber(n)) << n;
}

}  // namespace
