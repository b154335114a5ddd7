// A measured load: the reflection coefficients a Touchstone file gives, which
// make the start impedance at whatever frequency the chart is at. Plain data;
// rf/touchstone reads the file and works out the start from it.
#pragma once

#include <complex>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rf {

// What a file holds for the chart: the reflection at port 1 (S11, port 2 if
// any terminated in its own reference) at each frequency.
struct TouchstoneData {
  std::vector<double> frequenciesHz;        // strictly increasing, at least one
  std::vector<std::complex<double>> s11;    // one per frequency, in referenceOhms
  double referenceOhms = 50;                // port 1's reference resistance
  int ports = 1;                            // 1 or 2
  std::size_t points() const { return frequenciesHz.size(); }
};

}  // namespace rf

namespace chart {

// The measured load in use, when `present`: it gives the start impedance at
// every frequency until a start is typed or picked again.
struct MeasuredLoad {
  bool present = false;
  std::string fileName;  // as the user gave it
  rf::TouchstoneData data;
  // Raised whenever `data` is replaced, so that a change of the data shows
  // without comparing every point.
  std::uint64_t revision = 0;
};

}  // namespace chart
