// The draws of a Monte Carlo trial.
#include "analysis/trial_draws.h"

namespace analysis {

namespace {

// A drawn value is at most 2 (1 + |tol|) |nominal| in size; below this bound
// for |nominal| (1 + |tol|) it cannot overflow.
constexpr double kPlainBound = 0x1.0p1000;

}  // namespace

TrialDraws::TrialDraws(model::Network& n, const AnalysisState& a, int rows)
    : rows_(rows), elem_(n.elemTable), aux_(n.auxTable) {
  for (int e = 1; e <= rows; ++e) {
    double& v = n.elemTable(e, model::kMainValue);
    double& aux = n.auxTable(e, model::kAuxValue);
    v = n.elemTableCopy(e, model::kMainValue);
    aux = n.auxTableCopy(e, model::kAuxValue);
    const double kind = n.elemTable(e, model::kKindCode);
    if (kind == model::kKindZ) {
      add(v, a.tolZ, e, false);
      add(aux, a.tolZ, e, true);
    } else if (kind == model::kKindC) {
      add(v, a.tolC, e, false);
    } else if (kind == model::kKindL) {
      add(v, a.tolL, e, false);
    } else if (kind == model::kKindT) {
      add(v, a.tolLineLength, e, false);
      add(aux, a.tolLineImpedance, e, true);
    }
  }
}

void TrialDraws::add(double& target, double tol, int row, bool second) {
  // A NaN or an infinity fails the test.
  if (!(std::fabs(target) * (1 + std::fabs(tol)) <= kPlainBound)) plain_ = false;
  draws_[count_++] = {target, tol, tol * 0x1.0p-52, &target, row, second};
}

}  // namespace analysis
