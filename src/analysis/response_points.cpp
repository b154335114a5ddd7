// The response's frequencies and points.
#include "analysis/response_points.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "chart/start_at_frequency.h"
#include "chart/start_impedance.h"
#include "rf/network_two_port.h"
#include "state/app.h"

namespace analysis {

namespace {

bool sameNumbers(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// Rising, each once, finite and above 0.
std::vector<double> usableFrequencies(std::vector<double> f) {
  f.erase(std::remove_if(f.begin(), f.end(), [](double x) { return !(std::isfinite(x) && x > 0); }), f.end());
  std::sort(f.begin(), f.end());
  f.erase(std::unique(f.begin(), f.end()), f.end());
  return f;
}

}  // namespace

bool sameNetwork(const NetworkFingerprint& a, const NetworkFingerprint& b) {
  return a.texts == b.texts && sameNumbers(a.numbers, b.numbers);
}

NetworkFingerprint networkFingerprint(const App& app) {
  const model::Network& n = app.net;
  NetworkFingerprint p;
  std::vector<double>& v = p.numbers;
  v.insert(v.end(), n.elemTable.cells().begin(), n.elemTable.cells().end());
  v.insert(v.end(), n.auxTable.cells().begin(), n.auxTable.cells().end());
  v.insert(v.end(), {n.elementCount, n.z0, n.lightSpeed, n.startMode, n.startReal, n.startReact, n.startMag,
                     n.startPhase, n.nodeTable(0, model::kDrawnFlag)});
  // The start point at f0 is the start itself only when it does not follow
  // the frequency (a typed C or L, a measured load): f0 alone changes nothing.
  if (!app.load.present && !chart::followsFrequency(n.startMode)) v.insert(v.end(), {n.nodeTable(0, model::kGammaRe), n.nodeTable(0, model::kGammaIm)});
  const rf::TouchstoneData& load = app.load.data;
  v.insert(v.end(), {app.load.present ? 1.0 : 0.0, static_cast<double>(load.points()), load.referenceOhms});
  v.insert(v.end(), load.frequenciesHz.begin(), load.frequenciesHz.end());
  for (const std::complex<double>& s : load.s11) v.insert(v.end(), {s.real(), s.imag()});
  p.texts = n.startForm + '\n' + n.startReactUnit + '\n' + app.load.fileName;
  return p;
}

void recordSweptFrequencies(App& app, std::vector<double> frequenciesMHz) {
  app.analysis.lastSweep = {usableFrequencies(std::move(frequenciesMHz)), networkFingerprint(app)};
}

std::vector<double> responseFrequencies(const App& app) {
  const SweptFrequencies& swept = app.analysis.lastSweep;
  if (!swept.frequenciesMHz.empty() && sameNetwork(swept.network, networkFingerprint(app)))
    return swept.frequenciesMHz;
  if (app.load.present && app.load.data.points() > 0) {
    std::vector<double> f;
    for (const double hz : app.load.data.frequenciesHz) f.push_back(hz / 1e6);
    return usableFrequencies(f);
  }
  const double f0 = app.net.f0;
  if (!(std::isfinite(f0) && f0 > 0)) return {};
  std::vector<double> f;
  const double low = f0 * (1 - kDefaultSpan), high = f0 * (1 + kDefaultSpan);
  for (int i = 0; i < kDefaultPoints; ++i) f.push_back(low + (high - low) * i / (kDefaultPoints - 1));
  return f;
}

std::vector<rf::ReflectionPoint> endPointsOf(const App& app, const std::vector<rf::TwoPortPoint>& network) {
  std::vector<rf::ReflectionPoint> points;
  points.reserve(network.size());
  for (const rf::TwoPortPoint& n : network) {
    rf::ReflectionPoint p{n.frequencyMHz, std::nullopt};
    const std::optional<std::complex<double>> start = chart::startReflectionAt(app, n.frequencyMHz);
    if (n.s && start) p.gamma = rf::terminated(*n.s, *start);
    points.push_back(p);
  }
  return points;
}

std::vector<rf::ReflectionPoint> endPointsAt(const App& app, const std::vector<double>& frequenciesMHz) {
  return endPointsOf(app, networkAt(app, frequenciesMHz));
}

std::vector<rf::TwoPortPoint> networkAt(const App& app, const std::vector<double>& frequenciesMHz) {
  const std::vector<rf::NetworkElement> elements = rf::networkElements(app.net);
  std::vector<rf::TwoPortPoint> points;
  points.reserve(frequenciesMHz.size());
  for (const double f : frequenciesMHz)
    points.push_back({f, rf::networkTwoPort(elements, f, app.net.z0, app.net.lightSpeed)});
  return points;
}

}  // namespace analysis
