// The start point at any frequency.
#include "chart/start_at_frequency.h"

#include <cmath>

#include "chart/start_impedance.h"
#include "rf/touchstone.h"
#include "state/app.h"

namespace chart {

std::optional<std::complex<double>> startReflectionAt(const App& app, double frequencyMHz) {
  const model::Network& n = app.net;
  if (app.load.present) return rf::reflectionAt(app.load.data, frequencyMHz * 1e6, n.z0);
  if (n.nodeTable(0, model::kDrawnFlag) != 1) return std::nullopt;
  if (followsFrequency(n.startMode)) return typedStartAt(n, frequencyMHz);
  const std::complex<double> g{n.nodeTable(0, model::kGammaRe), n.nodeTable(0, model::kGammaIm)};
  if (!std::isfinite(g.real()) || !std::isfinite(g.imag())) return std::nullopt;
  return g;
}

}  // namespace chart
