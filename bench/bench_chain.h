// The eight-element chain the benchmarks run on (the chain of the numpy
// reference): a fresh App with the chain, a start point, the chart viewport,
// the English texts, and one pass done so that every timed pass erases
// before it draws.
#pragma once

#include <vector>

#include "model/chart_pixels.h"
#include "model/evaluation.h"
#include "state/app.h"
#include "state/catalogue.h"
#include "state/network.h"
#include "ui/chart_area.h"

namespace bench {

struct BenchElement {
  double kind, conn, mainValue, auxValue, velocityFactor, attenuationDb;
};

inline const std::vector<BenchElement> kMixedChain = {
    {'Z', 'S', 25, 40, 0, 0},      {'L', 'P', 0.1, 0, 0, 0},     {'T', '0', 0.37, 75, 0.66, 0.2},
    {'C', 'S', 22, 0, 0, 0},       {'T', '3', 0.4, 90, 0.7, 0},  {'L', 'S', 0.047, 0, 0, 0},
    {'C', 'P', 15, 0, 0, 0},       {'T', '2', 0.3, 50, 0.9, 0.5},
};

inline void setUp(App& app, double points) {
  model::Network& net = app.net;
  model::setStartupConstants(net);
  shell::installCatalogue(app.msg, "E");
  app.shell.entryColLimit = 79;
  net.z0 = 50;
  net.f0 = 145;
  net.arcPoints = net.arcPointsDrawn = points;
  net.arcPointsSetting = 20;
  net.selectedElement = model::kNoSelection;
  net.nodeTable(0, model::kGammaRe) = 0.2;
  net.nodeTable(0, model::kGammaIm) = -0.35;
  net.nodeTable(0, model::kDrawnFlag) = 1;
  net.elementCount = static_cast<double>(kMixedChain.size());
  for (size_t i = 0; i < kMixedChain.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    const BenchElement& e = kMixedChain[i];
    net.elemTable(k, model::kKindCode) = e.kind;
    net.elemTable(k, model::kConnCode) = e.conn;
    net.elemTable(k, model::kMainValue) = e.mainValue;
    net.auxTable(k, model::kAuxValue) = e.auxValue;
    net.auxTable(k, model::kVelocityFactor) = e.velocityFactor;
    net.auxTable(k, model::kAttenuationDb) = e.attenuationDb;
  }
  app.chart.endMarkerImage = {1, 1, {14}};
  app.chart.markImage = {1, 1, {10}};
  app.chart.cursorX = model::kCentreX;
  app.chart.cursorY = model::kCentreY;
  ui::setChartViewport(app.screen);
  net.evalFirst = 1;
  net.evalLast = net.elementCount;
  model::evaluateNetwork(app);
}

}  // namespace bench
