// A fresh App on a scriptless headless host with the chart as the program
// leaves it before any overlay is drawn: tables computed, label and marker
// images captured, the frame drawn and the chart viewport set.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "chart/markers.h"
#include "chart/overlays.h"
#include "platform/headless/headless_host.h"
#include "state/app.h"
#include "state/catalogue.h"
#include "support/scenario.h"
#include "ui/chart_area.h"

namespace chart_testing {

inline void prepareChart(App& app) {
  model::setStartupConstants(app.net);
  shell::installCatalogue(app.msg, "E");
  app.screen.modeReset();
  chart::computeQArcTable(app);
  chart::captureLabelImages(app);
  ui::drawFrame(app.screen);
  chart::captureMarkerImages(app);
}

class ChartFixture : public ::testing::Test {
 protected:
  ChartFixture() { prepareChart(app); }

  std::vector<uint8_t> frame() const { return testing_support::frameOf(app.screen); }
  // The colour of a chart-area pixel given in viewport coordinates.
  int viewportPixel(int x, int y) const { return app.screen.at(x + 1, y + 1); }

  platform::headless::HeadlessHost host{{}, ".", 3600};
  App app{host};
};

}  // namespace chart_testing
