// A bare App on a headless host, for calling the program's functions
// directly: start-up constants, English texts, the chart viewport, z0 = 50,
// f0 = 145, no node selected. Keys for dialogs come from a key script.
#pragma once

#include <string>

#include "model/chart_pixels.h"
#include "platform/headless/captures.h"
#include "platform/headless/headless_host.h"
#include "platform/key_script.h"
#include "state/app.h"
#include "state/catalogue.h"
#include "ui/chart_area.h"

namespace testing_support {

struct AppBench {
  explicit AppBench(const std::string& keys = "")
      : host(platform::parseKeyScript(keys).items, "", 3600), app(host) {
    model::setStartupConstants(app.net);
    shell::installCatalogue(app.msg, "E");
    app.shell.entryColLimit = 79;
    ui::setChartViewport(app.screen);
    app.net.z0 = 50;
    app.net.f0 = 145;
    app.net.selectedElement = model::kNoSelection;
    app.chart.cursorX = model::kCentreX;
    app.chart.cursorY = model::kCentreY;
  }

  // Characters [col, col + length) of a text row, 1-based; "?" where a cell
  // is not one glyph.
  std::string cells(int row, int col, int length) const {
    std::string out;
    for (int c = col; c < col + length; ++c) {
      const int code = platform::headless::cellCode(app.screen, row, c);
      out += code < 0 ? '?' : static_cast<char>(code);
    }
    return out;
  }

  // Readout row 3..11 from column 60: label and value.
  std::string readoutRow(int row) const { return cells(row, 60, 16); }

  platform::headless::HeadlessHost host;
  App app;
};

// The 3 x 3 start marker: an outline in colour 12 around a pixel of 0.
inline void fillStartMarkerImage(App& app) {
  platform::Image& image = app.chart.startMarkerImage;
  image.width = image.height = 3;
  image.pixels.assign(9, 12);
  image.pixels[4] = 0;
}

}  // namespace testing_support
