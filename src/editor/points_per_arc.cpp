// The points-per-arc dialog (ctrl-P).
#include "editor/points_per_arc.h"

#include <string>

#include "chart/readouts.h"
#include "state/app.h"
#include "ui/number_prompt.h"
#include "ui/prompt_area.h"
#include "ui/text_output.h"

namespace editor {

namespace {
constexpr double kFewestPoints = 1, kMostPoints = 100;
}  // namespace

void pointsPerArcDialog(App& app) {
  model::Network& n = app.net;
  ui::savePromptArea(app);
  for (;;) {
    ui::clearPromptLines(app);
    ui::printAt(app.screen, 22, 60, app.msg.msgPointsPerArc);
    ui::printAt(app.screen, 23, 60, std::string(19, ' '));
    ui::printAt(app.screen, 23, 60, "P=");
    const double points = ui::readNumberAt(app, 23, 62);
    if (points == 0) break;
    if (points < kFewestPoints || points > kMostPoints) continue;
    n.arcPointsSetting = points;
    n.arcPoints = points;
    break;
  }
  ui::restorePromptArea(app);
  if (n.elementCount != 0) chart::refreshAtF0(app);
}

}  // namespace editor
