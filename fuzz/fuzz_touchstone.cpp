// Fuzz target: the fuzzer's bytes are a Touchstone file, read as a file
// whose name says one port, two ports or nothing. A read either refuses the
// file with a reason or gives what the chart may rely on (at least one point,
// frequencies finite and strictly increasing from 0 or above, finite S11, one
// or two ports, a positive reference); the reflection is then asked for at
// every point, between points and beyond both ends, in several z0, and must
// be finite where it is defined and undefined outside the file's range.
#include <cmath>
#include <complex>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "rf/touchstone.h"

namespace {

bool finite(std::complex<double> g) { return std::isfinite(g.real()) && std::isfinite(g.imag()); }

std::vector<std::string> problems(const rf::TouchstoneRead& read) {
  std::vector<std::string> out;
  if (!read.data) {
    if (read.error == rf::TouchstoneError::None) out.push_back("no data and no reason");
    return out;
  }
  const rf::TouchstoneData& d = *read.data;
  if (read.error != rf::TouchstoneError::None) out.push_back("data and a reason");
  if (d.points() == 0 || d.points() > rf::kTouchstoneMaxPoints || d.s11.size() != d.points())
    out.push_back(std::to_string(d.points()) + " points, " + std::to_string(d.s11.size()) + " values");
  if (d.ports != 1 && d.ports != 2) out.push_back(std::to_string(d.ports) + " ports");
  if (!std::isfinite(d.referenceOhms) || !(d.referenceOhms > 0)) out.push_back("a reference that is not positive");
  for (std::size_t i = 0; i < d.points(); ++i) {
    const double f = d.frequenciesHz[i];
    if (!std::isfinite(f) || f < 0 || (i > 0 && !(f > d.frequenciesHz[i - 1])))
      out.push_back("frequency " + std::to_string(i) + " is out of order or not finite");
    if (i < d.s11.size() && !finite(d.s11[i])) out.push_back("S11 " + std::to_string(i) + " is not finite");
  }
  if (!out.empty()) return out;
  std::vector<double> inside(d.frequenciesHz);
  for (std::size_t i = 1; i < d.points(); ++i)
    inside.push_back(d.frequenciesHz[i - 1] + (d.frequenciesHz[i] - d.frequenciesHz[i - 1]) / 3);
  const double outside[] = {std::nextafter(d.frequenciesHz.front(), -1.0),
                            std::nextafter(d.frequenciesHz.back(), HUGE_VAL), -1.0, HUGE_VAL, NAN};
  for (const double z0 : {d.referenceOhms, 50.0, 1e-3, 1e6}) {
    for (const double f : inside) {
      const std::optional<std::complex<double>> g = rf::reflectionAt(d, f, z0);
      if (g && !finite(*g)) out.push_back("a reflection that is not finite");
    }
    for (const double f : outside)
      if (rf::reflectionAt(d, f, z0)) out.push_back("a reflection outside the file's range");
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  for (const int ports : {0, 1, 2})
    fuzzing::failIf(problems(rf::readTouchstone(bytes, ports)),
                    "a file of " + std::to_string(size) + " bytes, " + std::to_string(ports) + " ports by name");
  return 0;
}
