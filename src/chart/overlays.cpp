// The chart overlays: the three grids of the chart picture, the constant-Q circles and their labels, each drawn by inverting one colour bit.
#include "chart/overlays.h"

#include "shell/app.h"

namespace chart {

void computeQArcTable(App&) {}
void captureLabelImages(App&) {}
void drawOverlayList(App&, int) {}
void drawQCircles(App&) {}
void putOverlayLabel(App&, int) {}
void overlayKey(App&, int) {}

}  // namespace chart
