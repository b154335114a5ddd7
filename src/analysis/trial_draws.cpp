// The draws of a Monte Carlo trial.
#include "analysis/trial_draws.h"

namespace analysis {

namespace {

// A drawn value is at most 2 (1 + |tol|) |nominal| in size; below this bound
// for |nominal| (1 + |tol|) it cannot overflow.
constexpr double kPlainBound = 0x1.0p1000;

}  // namespace

TrialDraws::TrialDraws(const model::Network& n, const AnalysisState& a, int rows, model::ElemTable& elem,
                       model::AuxTable& auxTable) {
  for (int e = 1; e <= rows; ++e) {
    double& v = elem(e, model::kMainValue);
    double& aux = auxTable(e, model::kAuxValue);
    v = n.elemTableCopy(e, model::kMainValue);
    aux = n.auxTableCopy(e, model::kAuxValue);
    const double kind = elem(e, model::kKindCode);
    if (kind == model::kKindZ) {
      add(v, a.tolZ);
      add(aux, a.tolZ);
    } else if (kind == model::kKindC) {
      add(v, a.tolC);
    } else if (kind == model::kKindL) {
      add(v, a.tolL);
    } else if (kind == model::kKindT) {
      add(v, a.tolLineLength);
      add(aux, a.tolLineImpedance);
    }
  }
}

void TrialDraws::add(double& target, double tol) {
  // A NaN or an infinity fails the test.
  if (!(std::fabs(target) * (1 + std::fabs(tol)) <= kPlainBound)) plain_ = false;
  draws_[count_++] = {target, tol, tol * 0x1.0p-52, &target};
}

}  // namespace analysis
