// The exclusive-or plot primitives, the marker images, the chart cursor, the
// Y mark, recorded points and the T circles.
#include "chart/markers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "chart/circle_points.h"
#include "chart/readouts.h"
#include "model/chart_pixels.h"
#include "state/app.h"
#include "ui/chart_area.h"
#include "ui/text_output.h"

namespace chart {

namespace {

// Marker images are drawn at (10, 10) of the chart area, captured, and the
// chart area is cleared again.
constexpr int kCaptureAt = 10;

void clearChartArea(App& app) { app.screen.fillBox(0, 0, 469, 347, 0); }

void captureDot(App& app, int colour, platform::Image& image) {
  app.screen.setPixel(kCaptureAt, kCaptureAt, colour);
  app.screen.capture(kCaptureAt, kCaptureAt, kCaptureAt, kCaptureAt, image);
  clearChartArea(app);
}

// The cursor stays strictly between these limits: x 2..466 and y 1..345,
// the bounding box of the unit circle.
constexpr double kCursorBelowX = 1, kCursorAboveX = 467, kCursorBelowY = 0, kCursorAboveY = 346;

// Warning beeps as the buffer fills, and the size at which it is full.
constexpr double kMarkWarnings[] = {4000, 4500, 4999};
constexpr double kMarkLimit = 5000;

void bufferFullWarning(App& app) {
  app.host.beep();
  app.screen.setTextColour(12);
  ui::printAt(app.screen, 23, 60, app.msg.msgBufferFull);
  app.screen.setTextColour(15);
  app.host.pause(2);
}

// Dots per unit of radius.
constexpr double kCirclePointsPerRadius = 900;

void putCircleDot(App& app, double gr, double gi) {
  putMarker(app.screen, app.chart.circleImage, model::gammaToPixelX(gr), model::gammaToPixelY(gi));
}

// The whole screen in the current viewport's coordinates: no dot outside it
// can be drawn.
PixelRect screenInViewport(const platform::Screen& screen) {
  const int dx = screen.viewportRelative() ? screen.viewportX1() : 0;
  const int dy = screen.viewportRelative() ? screen.viewportY1() : 0;
  return {-dx, -dy, platform::kScreenWidth - 1 - dx, platform::kScreenHeight - 1 - dy};
}

// A recorded coordinate as the mark buffer holds it: rounded (halves to
// even) and held to the buffer's 16-bit range, so that a point however far
// off the chart is stored at the edge of that range, off the screen. A
// coordinate that is not a number has no place: false. (A whole int, not
// an optional 16-bit one, which went through memory in two sizes, a store
// the load after it could not take its value from.)
bool bufferCoordinate(double v, int& out) {
  if (std::isnan(v)) return false;
  int rounded = 0;
  if (!platform::roundCoordinate(v, rounded)) rounded = v < 0 ? INT16_MIN : INT16_MAX;
  out = std::clamp<int>(rounded, INT16_MIN, INT16_MAX);
  return true;
}

// The cursor image moved to (x, y) (taken away and put back where it was
// when that is where it is), and the mark position set to it.
void placeCursor(App& app, double x, double y) {
  ChartState& c = app.chart;
  if (x != c.cursorX || y != c.cursorY) {
    putMarker(app.screen, c.cursorImage, c.cursorX, c.cursorY);
    c.cursorX = x;
    c.cursorY = y;
    putMarker(app.screen, c.cursorImage, c.cursorX, c.cursorY);
  }
  app.net.markX = c.cursorX;
  app.net.markY = c.cursorY;
}

}  // namespace

void captureMarkerImages(App& app) {
  ChartState& c = app.chart;
  ui::setChartViewport(app.screen);
  captureDot(app, 2, c.circleImage);
  captureDot(app, 15, c.cursorImage);
  app.screen.rect(kCaptureAt, kCaptureAt, kCaptureAt + 2, kCaptureAt + 2, 12);
  app.screen.capture(kCaptureAt, kCaptureAt, kCaptureAt + 2, kCaptureAt + 2, c.startMarkerImage);
  clearChartArea(app);
  captureDot(app, 14, c.endMarkerImage);
  captureDot(app, 10, c.markImage);
}

void moveCursor(App& app, int scanCode) {
  ChartState& c = app.chart;
  double x = c.cursorX, y = c.cursorY;
  bool allowed = false;
  switch (scanCode) {
    case platform::keys::kScanUp: allowed = (y -= 1) > kCursorBelowY; break;
    case platform::keys::kScanDown: allowed = (y += 1) < kCursorAboveY; break;
    case platform::keys::kScanLeft: allowed = (x -= 1) > kCursorBelowX; break;
    case platform::keys::kScanRight: allowed = (x += 1) < kCursorAboveX; break;
    default: return;
  }
  placeCursor(app, allowed ? x : c.cursorX, allowed ? y : c.cursorY);
}

void moveCursorTo(App& app, double x, double y) {
  placeCursor(app, std::clamp(x, kCursorBelowX + 1, kCursorAboveX - 1), std::clamp(y, kCursorBelowY + 1, kCursorAboveY - 1));
}

void showCursor(App& app) {
  model::invertAll(app.screen, app.chart.cursorX, app.chart.cursorY);
  cursorReadout(app);
}

void markPoint(App& app) { putMarker(app.screen, app.chart.markImage, app.net.markX, app.net.markY); }

namespace {

// Records viewport pixel (x, y) as recorded point `bits` unless the colour
// underneath has bit 8 (a mark already, or the Q overlay); `pathBits` are
// the bits the path's last point inverted there, undone to find that
// colour. The point is drawn with `image` when one is given, otherwise by
// inverting `bits` where the pixel lies in the chart area.
bool recordPoint(App& app, double px, double py, int pathBits, int bits, const platform::Image* image,
                 const model::UnseenPasses* unseen = nullptr) {
  ChartState& c = app.chart;
  int x = 0, y = 0;
  if (!bufferCoordinate(px, x) || !bufferCoordinate(py, y)) return false;
  // Outside the chart area the pixel reads -1, which has no bit 8 left once
  // the path's bits are undone, so a point far off is recorded too (a pixel
  // at the edge of the 16-bit range is never on the screen).
  int pixel = app.screen.getPixel(x, y);
  if (unseen != nullptr && pixel >= 0) pixel ^= unseen->missingBits(app, x, y);
  const int underneath = pathBits == 0 && pixel < 0 ? 0 : pixel ^ pathBits;
  if (underneath & 8) return false;
  if (c.markCount < 0 || c.markCount >= kMarkBufferRows) return true;
  const int row = static_cast<int>(c.markCount);
  c.markBuffer(row, 0) = static_cast<int16_t>(x);
  c.markBuffer(row, 1) = static_cast<int16_t>(y);
  c.markBits[static_cast<size_t>(row)] = static_cast<uint8_t>(bits);
  c.markCount += 1;
  if (c.markCount >= kMarkWarnings[0])
    for (const double count : kMarkWarnings)
      if (c.markCount == count) app.host.beep();
  if (image != nullptr)
    app.screen.put(x, y, *image, platform::PutMode::Xor);
  else if (pixel >= 0)
    model::toggleChartPixel(app.screen, x, y, bits);
  if (c.markCount < kMarkLimit) return false;
  if (c.markCount == kMarkLimit) bufferFullWarning(app);
  return true;
}

}  // namespace

bool recordEndPoint(App& app, const model::UnseenPasses* unseen) {
  // The path's last point inverted all four bits there; the recorded point
  // is put where markPoint puts it: at (x, y), rounded already.
  return recordPoint(app, app.net.markX, app.net.markY, 15, kMarkBits, &app.chart.markImage, unseen);
}

bool recordChartPoint(App& app, double x, double y, int bits) { return recordPoint(app, x, y, 0, bits, nullptr); }

void eraseRecordedPoints(App& app) {
  const ChartState& c = app.chart;
  for (int i = 0; i < c.markCount && i < kMarkBufferRows; ++i)
    model::toggleChartPixel(app.screen, c.markBuffer(i, 0), c.markBuffer(i, 1), c.markBits[static_cast<size_t>(i)]);
}

void circleKey(App& app) {
  ChartState& c = app.chart;
  const double pr = app.readout.readoutGammaRe, pi = app.readout.readoutGammaIm;
  if (!std::isfinite(pr) || !std::isfinite(pi)) return;
  if (c.circleState != 1) {
    c.circleState = 1;
    c.circleCentreRe = pr;
    c.circleCentreIm = pi;
    putCircleDot(app, pr, pi);
    return;
  }
  c.circleState = 0;
  if (pr == c.circleCentreRe && pi == c.circleCentreIm) {
    putCircleDot(app, pr, pi);  // the centre dot goes again
    return;
  }
  const double dr = c.circleCentreRe - pr, di = c.circleCentreIm - pi;
  const double radius = std::sqrt(dr * dr + di * di);
  const double points = std::floor(kCirclePointsPerRadius * radius);
  if (!std::isfinite(points)) return;
  c.circleRadius = radius;
  c.circlePoints = points;
  drawCircle(app);
}

void drawCircle(App& app) {
  const ChartState& c = app.chart;
  const CircleDots circle{c.circleCentreRe, c.circleCentreIm, c.circleRadius, c.circlePoints, app.net.piValue};
  // Only the dots that can land on the screen are computed; the others
  // would not be drawn, so the picture is that of the walk over all of them.
  for (const DotRange& range : circleDotRanges(circle, screenInViewport(app.screen)))
    for (double k = range.first; k <= range.last; ++k) {
      const DotPosition dot = circleDotPosition(circle, k);
      putMarker(app.screen, c.circleImage, dot.x, dot.y);
    }
}

}  // namespace chart
