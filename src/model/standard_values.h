// Standard part values: the E series of preferred numbers (6, 12, 24, 48 or
// 96 values per decade) and the snapping of element values to them.
#pragma once

#include <array>

#include "state/network.h"

namespace model {

// Whether `perDecade` names one of the series: 6, 12, 24, 48 or 96.
bool isStandardSeries(double perDecade);

// The value of series `perDecade` nearest to `value` on a logarithmic scale,
// over all decades, as the double nearest the decimal value (the double that
// typing it gives: 22 nH in uH is 0.022, never 2.2 * 0.01). A value whose
// logarithm lies halfway between two series values, as far as a double can
// tell, takes the upper one. 0, negative and non-finite values, a series
// that does not exist, and a value whose nearest series value a double
// cannot hold (beyond the largest double, or below the smallest) are
// returned as they are.
double snapToStandardValue(double value, int perDecade);

// Which elements a snap changed, by element number (index 0 unused).
using ChangedElements = std::array<bool, kMaxElements + 1>;

// Snaps the main value of every L, C and Z element (inductance, capacitance,
// resistance) of elements 1..elementCount to series `perDecade`; lines and
// every second value stay. Returns the elements whose value changed.
ChangedElements snapNetworkToSeries(Network& net, int perDecade);

}  // namespace model
