// The values a Monte Carlo trial draws, worked out once a run from the
// element kinds, the nominal copies and the tolerances, none of which change
// while it lasts.
#pragma once

#include <cmath>
#include <cstdint>

#include "analysis/monte_carlo.h"
#include "model/lane_passes.h"
#include "state/analysis_state.h"
#include "state/network.h"
#include "state/random.h"

namespace analysis {

class TrialDraws {
 public:
  // The draws of elements 1..rows in increasing order, a "Z" or "T" element
  // drawing its main value before its second one. Every value the trials
  // vary or copy is put back to its nominal copy here; the trials then only
  // write the drawn ones.
  TrialDraws(model::Network& n, const AnalysisState& a, int rows);

  // One trial: each value drawn within its tolerance around its nominal one
  // (drawnValue, with the generator's next results in order); a draw that
  // overflows leaves the nominal value.
  void draw(UniformRandom& random) {
    if (plain_)
      drawAll<true>(random);
    else
      drawAll<false>(random);
  }

  int count() const { return count_; }

  // The next kLanes trials' draws, trial j in lane j, from the generator's
  // counter before them (UniformRandom::take) without taking them: the
  // values of elements 1..rows, the drawn ones and the others as the tables
  // hold them. Lane j is what draw() leaves after j trials.
  template <int kLanes>
  void drawLanes(uint64_t counter, model::LaneValues<kLanes>& v) const {
    for (int e = 1; e <= rows_; ++e)
      for (int j = 0; j < kLanes; ++j) {
        v.main[e][j] = elem_(e, model::kMainValue);
        v.aux[e][j] = aux_(e, model::kAuxValue);
      }
    if (plain_)
      drawLanesOf<true>(counter, v);
    else
      drawLanesOf<false>(counter, v);
  }
  // Takes the draws of one trial whose values drawLanes worked out (lane j)
  // and puts them in the tables, as draw() would.
  template <int kLanes>
  void takeLane(UniformRandom& random, const model::LaneValues<kLanes>& v, int j) const {
    random.take(count_);
    for (int i = 0; i < count_; ++i) *draws_[i].target = *laneTarget(v, draws_[i], j);
  }

 private:
  static constexpr int kMostDraws = 2 * model::kMaxElements;
  static constexpr int64_t kHalfUnit = int64_t{1} << 52;  // 0.5 in the 53 bits of a draw

  struct Draw {
    double nominal, tol;
    double scaledTol;  // tol * 2^-52
    double* target;
    int row;
    bool second;  // the element's second value (the aux table's)
  };

  template <typename Values>
  static auto* laneTarget(Values& v, const Draw& d, int j) {
    return d.second ? &v.aux[d.row][j] : &v.main[d.row][j];
  }

  void add(double& target, double tol, int row, bool second);

  // Plain draws: 2 (r - 0.5) is (u - 2^52) 2^-52 exactly for the draw's 53
  // bits u. When the scaled tolerance is exact the product is rounded from
  // the same number as in drawnValue; when it is not (|tol| below 2^-970)
  // both products are far below half a unit of the 1 they are added to, and
  // the sum is 1 either way. The sizes of the draws leave every value
  // finite. Any other run takes drawnValue and the test.
  template <bool kPlain>
  static double valueOf(const Draw& d, uint64_t bits) {
    if constexpr (kPlain) {
      const auto centred = static_cast<double>(static_cast<int64_t>(UniformRandom::top53(bits)) - kHalfUnit);
      return (centred * d.scaledTol + 1) * d.nominal;
    } else {
      const double value = drawnValue(d.nominal, d.tol, UniformRandom::unit(bits));
      return std::isfinite(value) ? value : d.nominal;
    }
  }

  template <bool kPlain>
  void drawAll(UniformRandom& random) {
    const uint64_t counter = random.take(count_);
    for (int i = 0; i < count_; ++i)
      *draws_[i].target = valueOf<kPlain>(draws_[i], UniformRandom::bitsAt(counter, i + 1));
  }
  // Draw i of trial j is the generator's draw j count_ + i + 1 after the counter.
  template <bool kPlain, int kLanes>
  void drawLanesOf(uint64_t counter, model::LaneValues<kLanes>& v) const {
    for (int i = 0; i < count_; ++i) {
      const Draw& d = draws_[i];
      double* lanes = laneTarget(v, d, 0);
      for (int j = 0; j < kLanes; ++j)
        lanes[j] = valueOf<kPlain>(d, UniformRandom::bitsAt(counter, j * count_ + i + 1));
    }
  }

  Draw draws_[kMostDraws];
  int count_ = 0;
  int rows_;
  const model::ElemTable& elem_;
  const model::AuxTable& aux_;
  bool plain_ = true;  // every value is finite
};

}  // namespace analysis
