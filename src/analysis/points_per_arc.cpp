// The points-per-arc dialog (ctrl-P).
#include "analysis/points_per_arc.h"

#include "shell/app.h"

namespace analysis {

void pointsPerArcDialog(App&) {}

}  // namespace analysis
