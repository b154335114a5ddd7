// The texts of the matching-network box in the program's two languages, and
// the fields of its rows: each network's elements in engineering units
// (nH, pF, mm), its loaded Q and the width of its band of SWR <= 2.
#pragma once

#include <string>

#include "analysis/match_band.h"
#include "state/synthesis_state.h"

namespace analysis {

struct SynthesisTexts {
  const char* elements;     // the heading over the elements
  const char* band;         // the heading over the band's width
  const char* build;        // the last row, before the highest number key
  const char* close;        // after it
  const char* none;         // no network of the families matches
  const char* matched;      // the start is at the centre already
  const char* anyKey;       // the last row when nothing is offered
};

// "I" Italian, anything else English.
const SynthesisTexts& synthesisTexts(const std::string& language);

// An element's field: its kind and connection letters, then its value with
// four significant digits in nH, pF or mm; a line impedance other than z0
// follows as "Zt=" and ohm. At most kElementFieldWidth characters.
inline constexpr int kElementFieldWidth = 16;
std::string elementField(const SynthesisElement& e, double z0);

// A Q in at most six characters (one digit and the exponent far from 1);
// "-" for a Q that is not a number.
std::string qField(double q);

// The band's width in MHz, ">" before it when an edge is open; "-" when
// the SWR at f0 is above 2.
std::string bandField(const MatchBand& band);

}  // namespace analysis
