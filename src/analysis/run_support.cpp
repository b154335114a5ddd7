// The pieces the analyses share.
#include "analysis/run_support.h"

#include "chart/markers.h"
#include "output/number_text.h"
#include "shell/app.h"
#include "shell/entry_field.h"
#include "shell/keyboard.h"

namespace analysis {

namespace {
constexpr int kEscRow = 24, kPanelColumn = 60;
}  // namespace

void showEscLine(App& app) { shell::printAt(app, kEscRow, kPanelColumn, app.msg.msgEscToQuit); }

void clearEscLine(App& app) { shell::printAt(app, kEscRow, kPanelColumn, kBlankLine); }

void toggleCursor(App& app) { chart::invertAll(app, app.chart.cursorX, app.chart.cursorY); }

void printCount(App& app, int row, int col, double count) {
  shell::printAt(app, row, col, output::freeFormNumber(count));
}

bool escapePressed(App& app) {
  const std::string key = shell::pollKey(app);
  return key.size() == 1 && key[0] == platform::keys::kEsc;
}

}  // namespace analysis
