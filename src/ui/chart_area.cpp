// The chart viewport, the frame and the screen reset.
#include "ui/chart_area.h"

namespace ui {

void setChartViewport(platform::Screen& screen) { screen.setViewport(1, 1, 470, 348, true); }

void drawFrame(platform::Screen& screen) {
  screen.setViewportWholeScreen();
  screen.rect(0, 0, 471, 349, 14);
  setChartViewport(screen);
}

void screenReset(platform::Screen& screen) {
  screen.modeReset();
  drawFrame(screen);
}

}  // namespace ui
