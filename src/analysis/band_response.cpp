// The band response, through the network's two-port at each frequency.
#include "analysis/band_response.h"

#include <cmath>
#include <limits>

#include "chart/start_at_frequency.h"
#include "rf/network_two_port.h"
#include "state/app.h"

namespace analysis {

BandResponse::BandResponse(const App& app, std::vector<double> frequenciesMHz)
    : frequencies_(std::move(frequenciesMHz)) {
  starts_.reserve(frequencies_.size());
  for (const double f : frequencies_) starts_.push_back(chart::startReflectionAt(app, f));
}

void BandResponse::magnitudes(const model::Network& net, std::vector<double>& out) const {
  const std::vector<rf::NetworkElement> elements = rf::networkElements(net);
  out.assign(frequencies_.size(), std::numeric_limits<double>::quiet_NaN());
  for (std::size_t i = 0; i < frequencies_.size(); ++i) {
    if (!starts_[i]) continue;
    const std::optional<rf::TwoPort> s = rf::networkTwoPort(elements, frequencies_[i], net.z0, net.lightSpeed);
    if (!s) continue;
    if (const std::optional<std::complex<double>> g = rf::terminated(*s, *starts_[i])) out[i] = std::abs(*g);
  }
}

BandResponse::Worst BandResponse::worst(const model::Network& net) const {
  std::vector<double> m;
  magnitudes(net, m);
  Worst w;
  for (std::size_t i = 0; i < m.size(); ++i) {
    const double g = std::isnan(m[i]) ? std::numeric_limits<double>::infinity() : m[i];
    if (i == 0 || g > w.gamma) w = {g, i};
  }
  return w;
}

double swrOfMagnitude(double gamma) {
  if (!(gamma < 1)) return std::numeric_limits<double>::infinity();
  return (1 + gamma) / (1 - gamma);
}

}  // namespace analysis
