// The band of a matching network.
#include "analysis/match_band.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "analysis/band_response.h"
#include "rf/response_summary.h"
#include "state/app.h"

namespace analysis {

namespace {

// The first step from f0 and how each next one grows: a band a millionth of
// f0 wide is still seen, and 170 steps reach ten times f0.
constexpr double kFirstStep = 1e-6, kStepGrowth = 1.1;
constexpr int kHalvings = 60;

bool inBand(double gamma) { return swrOfMagnitude(gamma) <= rf::kBandSwr; }

// The network in a scratch copy of the model: its tables and scalars, the
// elements in rows 1..n.
std::unique_ptr<model::Network> builtNetwork(const App& app, const std::vector<SynthesisElement>& elements) {
  auto net = std::make_unique<model::Network>(app.net);
  int k = 0;
  for (const SynthesisElement& e : elements) {
    ++k;
    net->elemTable(k, model::kKindCode) = e.kindCode;
    net->elemTable(k, model::kMainValue) = e.mainValue;
    net->elemTable(k, model::kConnCode) = e.connCode;
    net->auxTable(k, model::kAuxValue) = e.auxValue;
    net->auxTable(k, model::kVelocityFactor) = e.velocityFactor;
    net->auxTable(k, model::kAttenuationDb) = e.attenuationDb;
  }
  net->elementCount = k;
  return net;
}

// |gamma| of the network at one frequency (not a number where undefined).
double gammaAt(const App& app, const model::Network& net, double f) {
  std::vector<double> m;
  BandResponse(app, {f}).magnitudes(net, m);
  return m.front();
}

// The frequencies the search may look at.
void searchLimits(const App& app, double& low, double& high) {
  const double f0 = app.net.f0;
  low = f0 / kBandReach;
  high = f0 * kBandReach;
  const std::vector<double>& hz = app.load.data.frequenciesHz;
  if (app.load.present && !hz.empty()) {
    low = std::max(low, hz.front() / 1e6);
    high = std::min(high, hz.back() / 1e6);
  }
}

// One edge, searching from f0 in `direction` (+1 up, -1 down) to `limit`.
double findEdge(const App& app, const model::Network& net, int direction, double limit, bool& open) {
  const double f0 = app.net.f0;
  std::vector<double> steps;
  for (double d = kFirstStep;; d *= kStepGrowth) {
    const double f = f0 * (1 + direction * d);
    const bool beyond = direction > 0 ? f >= limit : f <= limit;
    steps.push_back(beyond ? limit : f);
    if (beyond) break;
  }
  std::vector<double> m;
  BandResponse(app, steps).magnitudes(net, m);
  double inside = f0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (std::isnan(m[i])) break;  // undefined: the band may go on beyond
    if (inBand(m[i])) {
      inside = steps[i];
      continue;
    }
    double outside = steps[i];
    for (int h = 0; h < kHalvings && std::fabs(outside - inside) > 1e-12 * f0; ++h) {
      const double mid = (inside + outside) / 2;
      const double g = gammaAt(app, net, mid);
      (!std::isnan(g) && inBand(g) ? inside : outside) = mid;
    }
    open = false;
    return (inside + outside) / 2;
  }
  open = true;
  return inside;
}

}  // namespace

MatchBand matchBand(const App& app, const std::vector<SynthesisElement>& elements) {
  MatchBand band;
  const double f0 = app.net.f0;
  if (!(std::isfinite(f0) && f0 > 0) || elements.empty()) return band;
  const std::unique_ptr<model::Network> net = builtNetwork(app, elements);
  const double g0 = gammaAt(app, *net, f0);
  if (std::isnan(g0) || !inBand(g0)) return band;
  double low = 0, high = 0;
  searchLimits(app, low, high);
  band.found = true;
  band.lowMHz = low < f0 ? findEdge(app, *net, -1, low, band.lowOpen) : f0;
  band.highMHz = high > f0 ? findEdge(app, *net, +1, high, band.highOpen) : f0;
  if (!(low < f0)) band.lowOpen = true;
  if (!(high > f0)) band.highOpen = true;
  return band;
}

}  // namespace analysis
