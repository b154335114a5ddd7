// What the reader and the reflection make of a file, for the comparison with
// scikit-rf in make_touchstone_cases.py: "touchstone-probe FILE Z0 F..." prints
// "read POINTS PORTS REFERENCE" (or "refused KIND LINE"), then one line per
// frequency in Hz: the reflection referred to Z0 as "RE IM", or "undefined".
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "rf/touchstone.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: touchstone-probe FILE Z0 [FREQUENCY_HZ...]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "touchstone-probe: cannot open %s\n", argv[1]);
    return 2;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const rf::TouchstoneRead read = rf::readTouchstone(bytes, rf::portsFromFileName(argv[1]));
  if (!read.data) {
    std::printf("refused %s %zu\n", rf::touchstoneErrorName(read.error), read.line);
    return 0;
  }
  std::printf("read %zu %d %.17g\n", read.data->points(), read.data->ports, read.data->referenceOhms);
  const double z0 = std::strtod(argv[2], nullptr);
  for (int i = 3; i < argc; ++i) {
    const std::optional<std::complex<double>> g = rf::reflectionAt(*read.data, std::strtod(argv[i], nullptr), z0);
    if (g)
      std::printf("%.17g %.17g\n", g->real(), g->imag());
    else
      std::printf("undefined\n");
  }
  return 0;
}
