// Construction of the App: every table and image buffer is allocated here,
// once, at its largest size, so that nothing is allocated while the program
// runs.
#include "state/app.h"

namespace {

void reserve(platform::Image& image, int width, int height) {
  image.pixels.reserve(static_cast<size_t>(width) * height);
}

}  // namespace

App::App(platform::Host& h) : host(h) {
  reserve(shell.promptSave, 168, 29);
  for (platform::Image* band : {&shell.chartSaveTop, &shell.chartSaveMiddle, &shell.chartSaveBottom})
    reserve(*band, 471, 117);
  for (platform::Image& label : chart.overlayLabels) reserve(label, 16, 15);
  for (platform::Image& label : chart.qValueLabels) reserve(label, 16, 30);
  for (platform::Image* dot : {&chart.blueDotImage, &chart.circleImage, &chart.redDotImage, &chart.cursorImage,
                               &chart.endMarkerImage, &chart.markImage})
    reserve(*dot, 1, 1);
  reserve(chart.startMarkerImage, 3, 3);
  host.attach(screen);
}
