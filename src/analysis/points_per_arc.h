// The points-per-arc dialog (ctrl-P).
#pragma once

struct App;

namespace analysis {

// ctrl-P.
void pointsPerArcDialog(App& app);

}  // namespace analysis
