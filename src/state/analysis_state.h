// State of the analyses: the sweep's frequencies, the Monte Carlo
// tolerances and trial count, the random generator, and the objective of
// the automatic tuning.
#pragma once

#include "state/random.h"

namespace analysis {

struct AnalysisState {
  double sweepStart = 0, sweepStop = 0, sweepStep = 0;  // MHz
  double savedF0 = 0;

  // Tolerances as fractions (the typed percent / 100).
  double tolZ = 0, tolC = 0, tolL = 0, tolLineLength = 0, tolLineImpedance = 0;
  double trialCount = 0;
  UniformRandom random;

  double matchCost = 0;
};

}  // namespace analysis
