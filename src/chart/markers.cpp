// The exclusive-or plot primitives, the marker images, the chart cursor, the Y mark, recorded points and the T circles.
#include "chart/markers.h"

#include "shell/app.h"

namespace chart {

namespace {

// Viewport pixels are rounded first (halves to even), then moved to the
// screen; the toggle is not clipped to the chart area.
void toggleViewportPixel(App& app, double x, double y, int mask) {
  int ix = 0, iy = 0;
  if (platform::roundCoordinate(x, ix) && platform::roundCoordinate(y, iy)) app.screen.toggleXor(ix + 1, iy + 1, mask);
}

}  // namespace

void invertAll(App& app, double x, double y) { toggleViewportPixel(app, x, y, 15); }
void invertMark(App& app, double x, double y) { toggleViewportPixel(app, x, y, 10); }
void putMarker(App& app, const platform::Image& image, double x, double y) {
  int ix = 0, iy = 0;
  if (platform::roundCoordinate(x, ix) && platform::roundCoordinate(y, iy))
    app.screen.put(ix, iy, image, platform::PutMode::Xor);
}

void captureMarkerImages(App&) {}
void moveCursor(App&, int) {}
void showCursor(App&) {}
void markPoint(App&) {}
bool recordEndPoint(App&) { return false; }
void eraseRecordedPoints(App&) {}
void circleKey(App&) {}
void drawCircle(App&) {}

}  // namespace chart
