// The matching networks the last "@" offered, as element records the
// element tables can take, so that scripts can read them and a number key
// can build one.
#pragma once

#include <vector>

namespace analysis {

// One element as the element tables hold it: kind and connection as
// character codes, the values in the tables' units (uH, pF, metre, ohm).
struct SynthesisElement {
  double kindCode = 0, connCode = 0;
  double mainValue = 0, auxValue = 0, velocityFactor = 0, attenuationDb = 0;
};

struct SynthesisState {
  // Element 1 of each list is next to the start (the load). Empty before
  // the first "@" and when it found nothing.
  std::vector<std::vector<SynthesisElement>> solutions;
};

}  // namespace analysis
