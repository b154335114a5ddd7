// The bytes of the export files: Touchstone 1.1 one-port and two-port files
// and the sweep table, from values worked out elsewhere.
//
// Every line ends in LF alone. These files are read by today's RF tools
// (scikit-rf, simulators, spreadsheets), which take LF everywhere; only the
// net file keeps the CR LF of the files the program has always written.
// Numbers are written with 17 significant digits, so that reading them back
// gives the same doubles.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rf/network_two_port.h"

namespace rf {

// One frequency of a sweep: the reflection coefficient referred to z0, or
// nullopt where it could not be worked out.
struct ReflectionPoint {
  double frequencyMHz = 0;
  std::optional<Complex> gamma;
};

// One frequency of the network's two-port, or nullopt where it is undefined.
struct TwoPortPoint {
  double frequencyMHz = 0;
  std::optional<TwoPort> s;
};

// Touchstone 1.1 one-port file: a comment naming the program and what the
// file holds, the option line `# MHz S RI R <z0>`, then a line
// `frequency re im` a point, in the order given (Touchstone readers expect
// rising frequencies). A point that is undefined (or whose frequency or value
// is not a finite number) has no data line, which no reader could take, but
// a comment line `! not defined at <f> MHz` in its place.
std::string touchstoneOnePort(const std::vector<ReflectionPoint>& points, double z0);

// Touchstone 1.1 two-port file of the matching network (port 1 the
// generator side, port 2 the load side): as the one-port file, with the
// data lines `frequency S11 S21 S12 S22`, each as real and imaginary part.
std::string touchstoneTwoPort(const std::vector<TwoPortPoint>& points, double z0);

// The sweep as a table: the header row
// `frequency_MHz,gamma_re,gamma_im,return_loss_dB,swr,r_ohm,x_ohm`, then a
// row a point: the frequency, the reflection coefficient, the return loss
// -20 log10 |gamma|, the SWR (1 + |gamma|) / (1 - |gamma|) and the impedance
// R + jX = z0 (1 + gamma) / (1 - gamma). A field whose value is undefined or
// not a finite number is empty: a perfect match has no return loss, a load
// on or outside the unit circle no SWR, the open circuit no impedance, and
// an undefined point only its frequency.
std::string sweepCsv(const std::vector<ReflectionPoint>& points, double z0);

}  // namespace rf
