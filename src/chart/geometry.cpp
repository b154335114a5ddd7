// The chart viewport, the frame and the screen reset.
#include "chart/geometry.h"

#include "state/app.h"

namespace chart {

void setChartViewport(App& app) { app.screen.setViewport(1, 1, 470, 348, true); }

void drawFrame(App& app) {
  app.screen.setViewportWholeScreen();
  app.screen.rect(0, 0, 471, 349, 14);
  setChartViewport(app);
}

void screenReset(App& app) {
  app.screen.modeReset();
  drawFrame(app);
}

}  // namespace chart
