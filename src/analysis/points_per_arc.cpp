// The points-per-arc dialog (ctrl-P).
#include "analysis/points_per_arc.h"

#include <string>

#include "chart/number_prompt.h"
#include "chart/readouts.h"
#include "shell/entry_field.h"
#include "shell/prompt_area.h"
#include "state/app.h"

namespace analysis {

namespace {
constexpr double kFewestPoints = 1, kMostPoints = 100;
}  // namespace

void pointsPerArcDialog(App& app) {
  model::Network& n = app.net;
  shell::savePromptArea(app);
  for (;;) {
    shell::clearPromptLines(app);
    shell::printAt(app, 22, 60, app.msg.msgPointsPerArc);
    shell::printAt(app, 23, 60, std::string(19, ' '));
    shell::printAt(app, 23, 60, "P=");
    const double points = chart::readNumberAt(app, 23, 62);
    // This test has to come before the range check: 0 is below kFewestPoints, so it would
    // otherwise ask again and leave no way out without a change.
    if (points == 0) break;
    if (points < kFewestPoints || points > kMostPoints) continue;
    // Both are set because monteCarlo runs with arcPoints at 1 and afterwards reloads it from
    // arcPointsSetting.
    n.arcPointsSetting = points;
    n.arcPoints = points;
    break;
  }
  shell::restorePromptArea(app);
  // Reached after a 0 as well, so the redraw also follows an unchanged setting.
  if (n.elementCount != 0) chart::refreshAtF0(app);
}

}  // namespace analysis
