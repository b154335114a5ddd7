// The networks that match a start to z0 at one frequency, worked out in
// closed form: the L networks of an inductor or a capacitor in series and
// one across the chain (either order), the single parallel stub after a
// line in cascade (open or shorted), and the quarter-wave transformer of a
// real start. Every value is worked out with the reactance and phase
// formulas the chart evaluates (pi as the program stores it), so that the
// chart's own evaluation of a built network puts the end point at the centre.
#pragma once

#include <complex>
#include <vector>

#include "state/synthesis_state.h"

namespace analysis {

enum class MatchFamily { SeriesThenParallel, ParallelThenSeries, OpenStub, ShortedStub, QuarterWave };

struct MatchingNetwork {
  MatchFamily family = MatchFamily::SeriesThenParallel;
  std::vector<SynthesisElement> elements;  // element 1 next to the start
  // The highest |X/R| of the nodes between the elements: the loaded Q of an
  // L network. Not a number where the network has no inner node.
  double nodeQ = 0;
};

struct MatchConditions {
  double f0 = 0;          // MHz
  double z0 = 0;          // ohm
  double lightSpeed = 0;  // metre times MHz
  double piValue = 0;     // as the reactances and line phases take it
};

// A start closer to the centre than this is matched already: no network is
// offered (each family's formula degenerates there).
inline constexpr double kMatchedAlready = 1e-12;

// Every network of the families, in the order above (two of each L family,
// two open and two shorted stubs, one transformer, as far as each exists),
// for the start's reflection coefficient `start` referred to z0. Only
// networks whose every value is finite and buildable are returned (an
// inductor or a capacitor above 0, a line not shorter than 0, a line
// impedance above 0), and only those that need every element: a start on
// the unit-R or unit-G circle (within 1e-9) has no L network that would add
// nothing first; none for a start on or outside the chart's edge, not
// finite, or matched already, or for conditions that are not usable.
std::vector<MatchingNetwork> matchingNetworks(std::complex<double> start, const MatchConditions& c);

}  // namespace analysis
