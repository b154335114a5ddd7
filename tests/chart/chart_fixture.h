// A fresh App on a scriptless headless host with the chart as the program
// leaves it before any overlay is drawn: tables computed, label and marker
// images captured, the frame drawn and the chart viewport set.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "chart/geometry.h"
#include "chart/markers.h"
#include "chart/overlays.h"
#include "platform/headless/headless_host.h"
#include "shell/app.h"
#include "shell/catalogue.h"

namespace chart_testing {

inline void prepareChart(App& app) {
  model::setStartupConstants(app.net);
  shell::installCatalogue(app.msg, "E");
  app.screen.modeReset();
  chart::computeQArcTable(app);
  chart::captureLabelImages(app);
  chart::drawFrame(app);
  chart::captureMarkerImages(app);
}

inline std::vector<uint8_t> frameOf(const platform::Screen& screen) {
  return std::vector<uint8_t>(screen.pixels(), screen.pixels() + platform::kScreenWidth * platform::kScreenHeight);
}

class ChartFixture : public ::testing::Test {
 protected:
  ChartFixture() { prepareChart(app); }

  std::vector<uint8_t> frame() const { return frameOf(app.screen); }
  // The colour of a chart-area pixel given in viewport coordinates.
  int viewportPixel(int x, int y) const { return app.screen.at(x + 1, y + 1); }

  platform::headless::HeadlessHost host{{}, ".", 3600};
  App app{host};
};

}  // namespace chart_testing
