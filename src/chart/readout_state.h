// State of the readouts: the reflection coefficient shown, the two readout
// modes, and the quantities computed for the last readout. R, X, G and B of
// the readout live in the network model (endR, endX, endG, endB); the rest is
// kept here so that P and O can print the same readout again.
#pragma once

#include <cstdint>

namespace chart {

struct ReadoutState {
  double readoutGammaRe = 0, readoutGammaIm = 0;
  int16_t zReadoutMode = 0;      // O: 0 B and X, 1 Cp and Cs, 2 Lp and Ls
  int16_t gammaReadoutMode = 0;  // P: 0 |r| and phi, 1 Rer and Imr, 2 dB and phi

  double q = 0;        // abs(B / G)
  double mag = 0;      // magnitude of the reflection coefficient
  double swr = 0;      // standing-wave ratio (negative outside the unit circle)
  double phi = 0;      // phase of the reflection coefficient, degrees, 0 <= phi < 360
  double rp = 0, xp = 0;  // parallel resistance and reactance, ohm
  double absZ = 0;     // ohm
  double omega = 0;    // 2 pi f0, Mrad/s
  double ls = 0, lp = 0;  // series and parallel inductance, microhenry
  double cs = 0, cp = 0;  // series and parallel capacitance, picofarad
  double gs = 0, bs = 0;  // G and B as shown, siemens
  double db = 0;       // 20 log10(mag)
};

}  // namespace chart
