// The start point at any frequency, whatever gave it: a measured load, a
// start typed with a capacitance or an inductance, or a fixed one. What the
// response view and the exports evaluate the network over.
#pragma once

#include <complex>
#include <optional>

struct App;

namespace chart {

// The start's reflection coefficient (referred to z0) at `frequencyMHz`:
// - a measured load: its data interpolated there (undefined outside the
//   file's frequencies);
// - a start typed with C or L: worked out at that frequency;
// - any other start that is set: the start point itself, at every frequency.
// Nothing when no start is set or it cannot be computed there.
std::optional<std::complex<double>> startReflectionAt(const App& app, double frequencyMHz);

}  // namespace chart
