// Networks put into an App's tables for the band response's checks: the
// element lists of the two-port cases, and the start they end in.
#pragma once

#include <complex>
#include <vector>

#include "rf/network_two_port.h"
#include "state/app.h"
#include "state/network.h"

namespace band_test {

inline void putNetwork(App& app, const std::vector<rf::NetworkElement>& elements, double z0) {
  model::Network& n = app.net;
  n.z0 = z0;
  n.elementCount = static_cast<double>(elements.size());
  for (int k = 1; k <= static_cast<int>(elements.size()); ++k) {
    const rf::NetworkElement& e = elements[static_cast<size_t>(k - 1)];
    n.elemTable(k, model::kKindCode) = e.kindCode;
    n.elemTable(k, model::kMainValue) = e.mainValue;
    n.elemTable(k, model::kConnCode) = e.connCode;
    n.auxTable(k, model::kAuxValue) = e.auxValue;
    n.auxTable(k, model::kVelocityFactor) = e.velocityFactor;
    n.auxTable(k, model::kAttenuationDb) = e.attenuationDb;
  }
}

// A fixed start: the reflection `gamma` at every frequency.
inline void putStart(App& app, std::complex<double> gamma) {
  app.load.present = false;
  app.net.nodeTable(0, model::kGammaRe) = gamma.real();
  app.net.nodeTable(0, model::kGammaIm) = gamma.imag();
  app.net.nodeTable(0, model::kDrawnFlag) = 1;
}

// A measured load from 20 to 400 MHz whose reflection turns with frequency.
inline void putMeasuredLoad(App& app) {
  app.load.present = true;
  app.load.data = {};
  for (int i = 0; i <= 38; ++i) {
    const double f = 20e6 + i * 10e6;
    app.load.data.frequenciesHz.push_back(f);
    app.load.data.s11.push_back(std::polar(0.2 + 0.015 * i, -0.05 * i));
  }
  app.load.data.referenceOhms = 50;
  app.load.data.ports = 1;
}

}  // namespace band_test
