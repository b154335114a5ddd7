// State of the readouts: the reflection coefficient shown, the two readout
// modes, and the quantities computed for the last readout.
#pragma once

#include <cstdint>

namespace chart {

struct ReadoutState {
  double readoutGammaRe = 0, readoutGammaIm = 0;
  int16_t zReadoutMode = 0;      // O: 0 B and X, 1 Cp and Cs, 2 Lp and Ls
  int16_t gammaReadoutMode = 0;  // P: 0 |r| and phi, 1 Rer and Imr, 2 dB and phi
};

}  // namespace chart
