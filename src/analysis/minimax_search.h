// The search behind band tuning: values that make the largest of a set of
// magnitudes (the end point's |gamma| at every frequency of a band) as small
// as it can be, each value kept within a factor of 10 of its start and of
// its sign. Plain values in and out, no screen: the caller runs it one
// iteration at a time, so that it can show progress and stop it.
//
// How it searches: every value is moved on a logarithmic scale,
// value = start * 10^sin(u), so that the bounds are met for any u and the
// search itself needs none. After the start come points spread evenly over
// the box (a Halton sequence). It runs Nelder-Mead on a smooth stand-in for
// the largest magnitude, the power mean of the magnitudes, tightened stage
// by stage (the mean of p-th powers is at most a factor count^(1/p) below
// the largest, so its optimum comes ever closer to the minimax one), and
// last on the largest magnitude itself: the first stage from the start and
// the best distinct spread points, the later ones from the best distinct
// points the first stage reached. The best point is polished on the
// largest magnitude again at the end. It
// keeps the best point it evaluated, judged by the largest magnitude: the
// start is the first point, so the result is never worse than the start.
// Deterministic: no clock, no random state.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace analysis {

// Fills `magnitudes` for `values` (one per value searched); a magnitude that
// is not a number (an undefined point) counts as infinitely far from a match.
using MagnitudesOf = std::function<void(const std::vector<double>& values, std::vector<double>& magnitudes)>;

class MinimaxSearch {
 public:
  static constexpr double kFactor = 10;  // each value stays within start / 10 .. start * 10

  // `start`: finite values other than 0 (a value of 0 cannot move; the
  // caller leaves such values out).
  MinimaxSearch(std::vector<double> start, MagnitudesOf magnitudesOf);

  // One iteration: the start, one spread point, or one Nelder-Mead step.
  // False when the search has ended; it then does nothing.
  bool step();

  // The best point so far and its largest magnitude (infinite while no
  // point evaluated had every magnitude defined).
  const std::vector<double>& bestValues() const { return bestValues_; }
  double bestWorst() const { return bestWorst_; }

  long iterations() const { return iterations_; }
  long evaluations() const { return evaluations_; }

  // The largest of `magnitudes`, infinite when one is not a number.
  static double largest(const std::vector<double>& magnitudes);

 private:
  enum class Phase { Start, Spread, Local, Polish, Done };

  // Nelder-Mead on the scale u, one step at a time.
  class Simplex {
   public:
    void begin(const std::vector<double>& centre, double size, long budget);
    // Returns false once converged or out of budget.
    template <typename Cost>
    bool iterate(Cost cost);
    const std::vector<double>& best() const { return points_[order_.front()]; }
    double bestCost() const { return costs_[order_.front()]; }

   private:
    void sortVertices();
    std::vector<std::vector<double>> points_;
    std::vector<double> costs_;
    std::vector<std::size_t> order_;  // vertices from the best cost to the worst
    bool started_ = false;
    long budget_ = 0, used_ = 0;
  };

  double cost(const std::vector<double>& u, double power);
  // Starts `chosen`, then the best distinct candidates, `count` in all.
  void chooseStarts(std::vector<std::vector<double>> chosen, std::size_t count);
  void beginStage();
  std::vector<double> valuesAt(const std::vector<double>& u) const;

  std::vector<double> start_;
  MagnitudesOf magnitudesOf_;
  std::size_t n_;
  Phase phase_ = Phase::Start;

  std::vector<double> values_, magnitudes_;  // working space of one evaluation
  std::vector<double> bestValues_, bestU_;
  double bestWorst_;
  long iterations_ = 0, evaluations_ = 0;

  long spreadDone_ = 0, spreadCount_ = 0;
  // Points to start from, with their cost: the spread points, then where
  // the first stage ended from each start.
  std::vector<std::pair<double, std::vector<double>>> candidates_;
  std::vector<std::vector<double>> starts_;
  std::size_t startIndex_ = 0, stage_ = 0;
  int polishes_ = 0;
  double polishFrom_ = 0;
  Simplex simplex_;
};

}  // namespace analysis
