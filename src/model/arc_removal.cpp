// Taking elements off the end of the chain.
#include "model/arc_removal.h"

#include "model/pass_parts.h"
#include "state/app.h"

namespace model {

void removeArcsAfter(App& app, int count) {
  Network& net = app.net;
  const int drawnCount = arcPointCount(net.arcPointsDrawn);
  platform::Screen::ToggledSpan span;
  for (int k = (count < 0 ? 0 : count) + 1; k <= kLastElementRow; ++k) {
    if (net.nodeTable(k, kDrawnFlag) == 0) continue;
    eraseArc<0>(app, k, drawnCount, span);
    net.nodeTable(k, kDrawnFlag) = 0;
    net.arcPixels.recorded[static_cast<size_t>(k)] = 0;
  }
  app.screen.markToggled(span);
}

}  // namespace model
