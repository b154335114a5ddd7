// The chart overlays: the three grids of the chart picture, the constant-Q
// circles and their labels, each drawn by inverting one colour bit.
#include "chart/overlays.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "state/app.h"
#include "ui/text_output.h"

namespace chart {

namespace {

struct LabelPlace {
  int x, y;  // viewport coordinates
};

// Z, Y, R, Q: where each overlay's label goes.
constexpr std::array<LabelPlace, 4> kOverlayLabelPlaces = {{{398, 18}, {398, 28}, {408, 28}, {408, 18}}};
constexpr std::array<int, 4> kOverlayLabelColours = {9, 10, 12, 15};
constexpr std::array<char, 4> kOverlayLetters = {'Z', 'Y', 'R', 'Q'};

// ".5", "1 ", "2 ", "5 ": at the tops of the Q = 0.5, 1, 2 and 5 circles.
constexpr std::array<LabelPlace, 4> kQValuePlaces = {{{240, 120}, {248, 90}, {248, 55}, {248, 20}}};
const std::array<std::string, 4> kQValueTexts = {".5", "1 ", "2 ", "5 "};
constexpr int kQValueColour = 8;

// Radius and centre row of the Q = 0.5, 1, 2 and 5 circles, before the
// vertical scale that makes them fit the chart's ellipse.
struct QCircle {
  double radius, centre;
};
constexpr std::array<QCircle, 4> kQCircles = {{{522, 513}, {330, 343}, {260, 257}, {237, 205}}};
constexpr double kQVerticalScale = 0.729;
constexpr int kQFirstColumn = 2, kQLastColumn = 234;
constexpr int kQBit = 8;

constexpr int kRowMarker = 1000;  // entries from here on start a new screen row

// Prints `text` at row 1, column 1 in `colour` and captures the screen
// rectangle (0, 1)-(15, bottom), glyph pixels on a 0 background.
void captureText(App& app, const std::string& text, int colour, int bottom, platform::Image& image) {
  app.screen.setTextColour(colour);
  ui::printAt(app.screen, 1, 1, text);
  app.screen.capture(0, 1, 15, bottom, image);
}

void putLabel(App& app, const platform::Image& image, LabelPlace place) {
  app.screen.put(place.x, place.y, image, platform::PutMode::Xor);
}

}  // namespace

void computeQArcTable(App& app) {
  for (int j = kQFirstColumn; j <= kQLastColumn; ++j) {
    for (int k = 0; k < 4; ++k) {
      const QCircle& c = kQCircles[k];
      const double dx = j - 235;
      const double y = c.centre - std::sqrt(c.radius * c.radius - dx * dx) * kQVerticalScale;
      app.chart.qArcTable(j, k) = static_cast<int16_t>(std::nearbyint(y));
    }
  }
}

void captureLabelImages(App& app) {
  // The captures are taken in screen coordinates, whatever viewport is set.
  platform::Screen& s = app.screen;
  const int x1 = s.viewportX1(), y1 = s.viewportY1(), x2 = s.viewportX2(), y2 = s.viewportY2();
  const bool relative = s.viewportRelative();
  s.setViewportWholeScreen();
  for (int i = 0; i < 4; ++i)
    captureText(app, std::string(1, kOverlayLetters[i]), kOverlayLabelColours[i], 15, app.chart.overlayLabels[i]);
  for (int i = 0; i < 4; ++i) captureText(app, kQValueTexts[i], kQValueColour, 30, app.chart.qValueLabels[i]);
  s.setTextColour(15);
  ui::printAt(app.screen, 1, 1, "  ");
  s.setViewport(x1, y1, x2, y2, relative);
}

void drawOverlayList(App& app, int list) {
  if (list < 0 || list > 2) return;
  const int last = std::min<int>(app.chart.overlayLength[list], kOverlayListSize - 1);
  const int16_t* entries = &app.chart.overlayLists[static_cast<size_t>(list) * kOverlayListSize];
  const int bit = 1 << list;
  int row = 0;
  for (int i = 0; i <= last; ++i) {
    const int entry = entries[i];
    if (entry >= kRowMarker)
      row = entry - (kRowMarker - 1);
    else
      app.screen.invertBit(entry, row, bit);
  }
}

void drawQCircles(App& app, EventPoint eventPoint) {
  // Each column is one step of the drawing: a function key pressed meanwhile
  // runs between two columns, and the drawing then goes on.
  const auto& table = app.chart.qArcTable;
  for (int j = kQFirstColumn; j <= kQLastColumn; ++j) {
    for (int k = 0; k < 4; ++k) {
      const int y = table(j, k);
      app.screen.invertBit(j, y + 1, kQBit);
      app.screen.invertBit(j, 347 - y, kQBit);
      app.screen.invertBit(469 - j, y + 1, kQBit);
      app.screen.invertBit(469 - j, 347 - y, kQBit);
    }
    eventPoint(app);
  }
  for (int i = 0; i < 4; ++i) {
    putLabel(app, app.chart.qValueLabels[i], kQValuePlaces[i]);
    eventPoint(app);
  }
  putOverlayLabel(app, 3);
}

void putOverlayLabel(App& app, int overlay) {
  if (overlay < 0 || overlay > 3) return;
  putLabel(app, app.chart.overlayLabels[overlay], kOverlayLabelPlaces[overlay]);
}

void overlayKey(App& app, int overlay, EventPoint eventPoint) {
  if (overlay == 3) {
    drawQCircles(app, eventPoint);  // puts the "Q" label as its last step
  } else if (overlay >= 0 && overlay < 3) {
    drawOverlayList(app, overlay);
    putOverlayLabel(app, overlay);
  }
}

}  // namespace chart
