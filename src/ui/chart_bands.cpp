// The chart area saved and put back in three bands.
#include "ui/chart_bands.h"

#include <array>

#include "state/app.h"
#include "ui/chart_area.h"

namespace ui {

namespace {

constexpr int kBandRight = 470;

struct Band {
  int top, bottom;
  platform::Image shell::ShellState::*image;
};

constexpr std::array<Band, 3> kBands = {{
    {0, 116, &shell::ShellState::chartSaveTop},
    {117, 232, &shell::ShellState::chartSaveMiddle},
    {233, 348, &shell::ShellState::chartSaveBottom},
}};

}  // namespace

void saveChartBands(App& app) {
  app.screen.setViewportWholeScreen();
  for (const Band& band : kBands) app.screen.capture(0, band.top, kBandRight, band.bottom, app.shell.*band.image);
}

void restoreChartBands(App& app) {
  app.screen.setViewportWholeScreen();
  for (const Band& band : kBands) app.screen.put(0, band.top, app.shell.*band.image, platform::PutMode::Plain);
  ui::setChartViewport(app.screen);
}

}  // namespace ui
