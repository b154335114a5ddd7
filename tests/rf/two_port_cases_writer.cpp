// Writes the test networks' two-ports for the scikit-rf check: into the
// directory given, for case i, case-i.s2p (the program's export bytes) and
// case-i.s1p (the two-port terminated in the load kLoad, written as the
// sweep's reflection file) and case-i.txt (z0 and the propagation constant, then one element a line:
// kind, connection, main value, aux value, velocity factor, attenuation).
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "rf/touchstone_writer.h"
#include "rf/two_port_cases.h"

namespace {
const rf::Complex kLoad{0.3, -0.4};
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const std::vector<rf_test::TwoPortCase> cases = rf_test::twoPortCases();
  for (size_t i = 0; i < cases.size(); ++i) {
    const rf_test::TwoPortCase& c = cases[i];
    std::vector<rf::TwoPortPoint> points;
    std::vector<rf::ReflectionPoint> reflections;
    for (const double f : c.frequenciesMHz) {
      const std::optional<rf::TwoPort> s = rf::networkTwoPort(c.elements, f, c.z0, rf_test::kLightSpeed);
      points.push_back({f, s});
      reflections.push_back({f, s ? rf::terminated(*s, kLoad) : std::nullopt});
    }
    const std::string stem = dir + "/case-" + std::to_string(i);
    std::ofstream touchstone(stem + ".s2p", std::ios::binary);
    touchstone << rf::touchstoneTwoPort(points, c.z0);
    std::ofstream reflection(stem + ".s1p", std::ios::binary);
    reflection << rf::touchstoneOnePort(reflections, c.z0);
    std::ofstream description(stem + ".txt", std::ios::binary);
    char text[400];
    std::snprintf(text, sizeof text, "%.17g %.17g\n", c.z0, rf_test::kLightSpeed);
    description << text;
    for (const rf::NetworkElement& e : c.elements) {
      std::snprintf(text, sizeof text, "%c %c %.17g %.17g %.17g %.17g\n", static_cast<char>(e.kindCode),
                    static_cast<char>(e.connCode), e.mainValue, e.auxValue, e.velocityFactor, e.attenuationDb);
      description << text;
    }
    if (!touchstone || !reflection || !description) {
      std::fprintf(stderr, "cannot write %s\n", stem.c_str());
      return 1;
    }
  }
  std::printf("%zu\n", cases.size());
  return 0;
}
