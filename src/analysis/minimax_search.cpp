// The minimax search (see minimax_search.h).
#include "analysis/minimax_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace analysis {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The stages of each local search: the power of the mean, then the largest
// magnitude itself (infinity), each with the simplex's first size on the
// scale u (about a decade per unit near the start).
struct Stage {
  double power;
  double size;
};
constexpr Stage kStages[] = {{8, 0.6}, {32, 0.3}, {128, 0.15}, {512, 0.08}, {2048, 0.04}, {kInfinity, 0.04}};
constexpr std::size_t kStageCount = sizeof kStages / sizeof kStages[0];

// The first stage runs from the start and the best distinct spread points;
// the rest from the best distinct points the first stage reached.
constexpr std::size_t kFirstStageStarts = 10, kLaterStageStarts = 4;
constexpr double kDistinctStarts = 0.25;    // decades apart in at least one value
constexpr long kSpreadBase = 16, kSpreadPerValue = 16;
constexpr long kBudgetBase = 100, kBudgetPerValue = 60;  // evaluations of one simplex run
constexpr double kPolishSize = 0.02;
constexpr int kMostPolishes = 3;
constexpr double kSameCost = 1e-10, kSmallestSpread = 1e-14, kSmallestSimplex = 1e-6;

constexpr int kPrimes[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};

// The radical inverse of `index` in `base`: the Halton sequence's coordinate.
double radicalInverse(long index, int base) {
  double result = 0, scale = 1.0 / base;
  while (index > 0) {
    result += static_cast<double>(index % base) * scale;
    index /= base;
    scale /= base;
  }
  return result;
}

double powerMean(const std::vector<double>& m, double power, double largest) {
  if (!std::isfinite(largest) || std::isinf(power) || largest == 0) return largest;
  double sum = 0;
  for (const double g : m) sum += std::pow(g / largest, power);
  return largest * std::pow(sum / static_cast<double>(m.size()), 1 / power);
}

}  // namespace

double MinimaxSearch::largest(const std::vector<double>& magnitudes) {
  double worst = 0;
  for (const double g : magnitudes) {
    if (std::isnan(g)) return kInfinity;
    worst = std::max(worst, g);
  }
  return worst;
}

MinimaxSearch::MinimaxSearch(std::vector<double> start, MagnitudesOf magnitudesOf)
    : start_(std::move(start)),
      magnitudesOf_(std::move(magnitudesOf)),
      n_(start_.size()),
      bestValues_(start_),
      bestU_(n_, 0.0),
      bestWorst_(kInfinity),
      spreadCount_(kSpreadBase + kSpreadPerValue * static_cast<long>(n_)) {}

std::vector<double> MinimaxSearch::valuesAt(const std::vector<double>& u) const {
  std::vector<double> v(n_);
  for (std::size_t i = 0; i < n_; ++i) v[i] = u[i] == 0 ? start_[i] : start_[i] * std::pow(kFactor, std::sin(u[i]));
  return v;
}

double MinimaxSearch::cost(const std::vector<double>& u, double power) {
  values_ = valuesAt(u);
  magnitudesOf_(values_, magnitudes_);
  ++evaluations_;
  const double worst = largest(magnitudes_);
  if (worst < bestWorst_) {
    bestWorst_ = worst;
    bestValues_ = values_;
    bestU_ = u;
  }
  return powerMean(magnitudes_, power, worst);
}

void MinimaxSearch::chooseStarts(std::vector<std::vector<double>> chosen, std::size_t count) {
  std::stable_sort(candidates_.begin(), candidates_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  starts_ = std::move(chosen);
  for (const auto& candidate : candidates_) {
    const std::vector<double>& u = candidate.second;
    if (starts_.size() >= count || !std::isfinite(candidate.first)) break;
    const bool distinct = std::all_of(starts_.begin(), starts_.end(), [&](const std::vector<double>& s) {
      for (std::size_t i = 0; i < n_; ++i)
        if (std::abs(std::sin(u[i]) - std::sin(s[i])) > kDistinctStarts) return true;
      return false;
    });
    if (distinct) starts_.push_back(u);
  }
  candidates_.clear();
}

void MinimaxSearch::beginStage() {
  const long budget = kBudgetBase + kBudgetPerValue * static_cast<long>(n_);
  const std::vector<double> centre = stage_ <= 1 ? starts_[startIndex_] : simplex_.best();
  simplex_.begin(centre, kStages[stage_].size, budget);
}

bool MinimaxSearch::step() {
  switch (phase_) {
    case Phase::Start:
      cost(bestU_, kInfinity);
      phase_ = n_ == 0 ? Phase::Done : Phase::Spread;
      break;
    case Phase::Spread: {
      ++spreadDone_;
      std::vector<double> u(n_);
      for (std::size_t i = 0; i < n_; ++i)
        u[i] = std::asin(2 * radicalInverse(spreadDone_, kPrimes[i % (sizeof kPrimes / sizeof kPrimes[0])]) - 1);
      const double c = cost(u, kInfinity);
      candidates_.emplace_back(c, std::move(u));
      if (spreadDone_ >= spreadCount_) {
        chooseStarts({std::vector<double>(n_, 0.0)}, kFirstStageStarts);
        startIndex_ = stage_ = 0;
        beginStage();
        phase_ = Phase::Local;
      }
      break;
    }
    case Phase::Local: {
      const auto stageCost = [this](const std::vector<double>& u) { return cost(u, kStages[stage_].power); };
      while (!simplex_.iterate(stageCost)) {
        if (stage_ == 0) {
          // The first stage from every start, then the later ones from the best it reached.
          candidates_.emplace_back(simplex_.bestCost(), simplex_.best());
          if (++startIndex_ < starts_.size()) {
            beginStage();
            continue;
          }
          chooseStarts({}, kLaterStageStarts);
          // No stage reached a defined point anywhere: the start stays the best.
          if (starts_.empty()) {
            phase_ = Phase::Done;
            break;
          }
          startIndex_ = 0;
          stage_ = 1;
          beginStage();
          continue;
        }
        if (++stage_ == kStageCount) {
          stage_ = 1;
          if (++startIndex_ == starts_.size()) {
            phase_ = Phase::Polish;
            polishFrom_ = bestWorst_;
            simplex_.begin(bestU_, kPolishSize, kBudgetBase + kBudgetPerValue * static_cast<long>(n_));
            break;
          }
        }
        beginStage();
      }
      break;
    }
    case Phase::Polish: {
      const auto trueCost = [this](const std::vector<double>& u) { return cost(u, kInfinity); };
      if (!simplex_.iterate(trueCost)) {
        // Another polish while the last one still found something.
        if (bestWorst_ < polishFrom_ * (1 - kSameCost) && ++polishes_ < kMostPolishes) {
          polishFrom_ = bestWorst_;
          simplex_.begin(bestU_, kPolishSize, kBudgetBase + kBudgetPerValue * static_cast<long>(n_));
        } else {
          phase_ = Phase::Done;
        }
      }
      break;
    }
    case Phase::Done: return false;
  }
  // A perfect match cannot be bettered.
  if (bestWorst_ == 0) phase_ = Phase::Done;
  ++iterations_;
  return true;
}

void MinimaxSearch::Simplex::begin(const std::vector<double>& centre, double size, long budget) {
  const std::size_t n = centre.size();
  points_.assign(n + 1, centre);
  for (std::size_t i = 0; i < n; ++i) points_[i + 1][i] += size;
  costs_.assign(n + 1, kInfinity);
  order_.resize(n + 1);
  started_ = false;
  budget_ = budget;
  used_ = 0;
}

void MinimaxSearch::Simplex::sortVertices() {
  std::iota(order_.begin(), order_.end(), 0);
  std::stable_sort(order_.begin(), order_.end(), [this](std::size_t a, std::size_t b) { return costs_[a] < costs_[b]; });
}

template <typename Cost>
bool MinimaxSearch::Simplex::iterate(Cost cost) {
  const std::size_t n = points_.size() - 1;
  if (!started_) {
    for (std::size_t i = 0; i <= n; ++i) costs_[i] = cost(points_[i]);
    used_ += static_cast<long>(n + 1);
    sortVertices();
    started_ = true;
    return true;
  }
  const std::size_t best = order_.front(), worst = order_.back(), nextWorst = order_[n > 0 ? n - 1 : 0];
  const double fBest = costs_[best], fWorst = costs_[worst];
  if (!std::isfinite(fBest) || used_ >= budget_) return false;
  double diameter = 0;
  for (const std::vector<double>& p : points_)
    for (std::size_t i = 0; i < n; ++i) diameter = std::max(diameter, std::abs(p[i] - points_[best][i]));
  if (fWorst - fBest <= kSameCost * std::abs(fBest) + kSmallestSpread && diameter <= kSmallestSimplex) return false;

  // The adaptive coefficients, which keep the simplex from stalling in more
  // than a few dimensions (they are the classic 1, 2, 1/2, 1/2 in two).
  const double d = static_cast<double>(std::max<std::size_t>(n, 2));
  const double expansion = 1 + 2 / d, contraction = 0.75 - 1 / (2 * d), shrinkage = 1 - 1 / d;
  std::vector<double> centroid(n, 0.0);
  for (std::size_t v = 0; v <= n; ++v)
    if (v != worst)
      for (std::size_t i = 0; i < n; ++i) centroid[i] += points_[v][i] / static_cast<double>(n);
  const auto along = [&](double t) {
    std::vector<double> p(n);
    for (std::size_t i = 0; i < n; ++i) p[i] = centroid[i] + t * (points_[worst][i] - centroid[i]);
    return p;
  };
  const auto take = [&](std::vector<double> p, double c) {
    points_[worst] = std::move(p);
    costs_[worst] = c;
  };
  std::vector<double> reflected = along(-1);
  const double fReflected = cost(reflected);
  ++used_;
  if (fReflected < fBest) {
    std::vector<double> expanded = along(-expansion);
    const double fExpanded = cost(expanded);
    ++used_;
    if (fExpanded < fReflected)
      take(std::move(expanded), fExpanded);
    else
      take(std::move(reflected), fReflected);
  } else if (fReflected < costs_[nextWorst]) {
    take(std::move(reflected), fReflected);
  } else {
    const bool outside = fReflected < fWorst;
    std::vector<double> contracted = along(outside ? -contraction : contraction);
    const double fContracted = cost(contracted);
    ++used_;
    if (outside ? fContracted <= fReflected : fContracted < fWorst) {
      take(std::move(contracted), fContracted);
    } else {
      for (std::size_t v = 0; v <= n; ++v) {
        if (v == best) continue;
        for (std::size_t i = 0; i < n; ++i)
          points_[v][i] = points_[best][i] + shrinkage * (points_[v][i] - points_[best][i]);
        costs_[v] = cost(points_[v]);
        ++used_;
      }
    }
  }
  sortVertices();
  return true;
}

}  // namespace analysis
