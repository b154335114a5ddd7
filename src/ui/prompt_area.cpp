// Saving, restoring and clearing the prompt area.
#include "ui/prompt_area.h"

#include "state/app.h"
#include "ui/chart_area.h"

namespace ui {

namespace {
// Screen pixels of rows 22 and 23, columns 60 to 80, and the top pixel row of
// row 24.
constexpr int kX1 = 472, kY1 = 294, kX2 = 639, kY2 = 322;
}  // namespace

void savePromptArea(App& app) {
  app.screen.setViewportWholeScreen();
  app.screen.capture(kX1, kY1, kX2, kY2, app.shell.promptSave);
  ui::setChartViewport(app.screen);
}

void restorePromptArea(App& app) {
  app.screen.setViewportWholeScreen();
  app.screen.put(kX1, kY1, app.shell.promptSave, platform::PutMode::Plain);
  ui::setChartViewport(app.screen);
}

void clearPromptLines(App& app) {
  const std::string blank(20, ' ');
  app.screen.locate(22, 60);
  app.screen.print(blank);
  app.screen.locate(23, 60);
  app.screen.print(blank);
  app.screen.locate(22, 60);
}

}  // namespace ui
