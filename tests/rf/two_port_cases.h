// Matching networks whose two-ports the tests check: L, pi and T matches,
// Z elements, a line in cascade, each kind of stub, a lossy line, at a few
// frequencies. Element 1 is next to the load.
#pragma once

#include <string>
#include <vector>

#include "rf/network_two_port.h"

namespace rf_test {

inline constexpr double kLightSpeed = 299.792;  // metre times MHz

struct TwoPortCase {
  std::string name;
  double z0;
  std::vector<rf::NetworkElement> elements;
  std::vector<double> frequenciesMHz;
};

inline rf::NetworkElement lumped(char kind, char conn, double value, double reactance = 0) {
  return {static_cast<double>(kind), value, static_cast<double>(conn), reactance, 0, 0};
}
inline rf::NetworkElement line(char conn, double metres, double lineOhm, double velocityFactor, double dbPerMetre = 0) {
  return {'T', metres, static_cast<double>(conn), lineOhm, velocityFactor, dbPerMetre};
}

inline std::vector<TwoPortCase> twoPortCases() {
  const std::vector<double> band{30, 100, 145, 230};
  return {
      {"L match", 50, {lumped('L', 'S', 0.12), lumped('C', 'P', 22)}, band},
      {"pi", 50, {lumped('C', 'P', 30), lumped('L', 'S', 0.15), lumped('C', 'P', 25)}, band},
      {"T", 75, {lumped('C', 'S', 40), lumped('L', 'P', 0.2), lumped('C', 'S', 35)}, band},
      {"Z elements", 50, {lumped('Z', 'S', 10, 20), lumped('Z', 'P', 100, -50), lumped('Z', 'S', 3, -7)}, band},
      {"line in cascade", 50, {line('0', 0.3, 75, 0.66), lumped('C', 'P', 15)}, band},
      {"series open stub", 50, {lumped('L', 'P', 0.3), line('1', 0.21, 60, 0.8)}, band},
      {"series shorted stub", 50, {line('2', 0.17, 90, 0.7), lumped('C', 'P', 12)}, band},
      {"parallel open stub", 50, {lumped('L', 'S', 0.08), line('3', 0.23, 50, 0.66)}, band},
      {"parallel shorted stub", 75, {line('4', 0.12, 100, 0.95), lumped('C', 'S', 50)}, band},
      {"lossy line", 50, {line('0', 0.8, 62, 0.8, 1.5), lumped('L', 'S', 0.05)}, band},
      {"lossy stubs and line", 50,
       {line('3', 0.19, 45, 0.7, 0.8), line('0', 0.4, 93, 0.84, 0.3), line('2', 0.09, 70, 0.66, 2.0),
        lumped('C', 'P', 8)},
       band},
  };
}

}  // namespace rf_test
