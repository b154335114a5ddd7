// Several one-point passes worked out at once, a network a lane: the next
// trials of a Monte Carlo run, which differ from the network only in the
// values of their elements.
#pragma once

#include "model/evaluation.h"
#include "state/network.h"

struct App;

namespace model {

// The main and second values of elements 1..rows in each of kLanes networks
// (the element tables' kMainValue and kAuxValue columns); every other column
// is the tables'.
template <int kLanes>
struct LaneValues {
  double main[ElemTable::kRows][kLanes];
  double aux[ElemTable::kRows][kLanes];
};

// How many trials are worked out at once: two four-lane vectors side by
// side, or four pairs.
inline constexpr int kTrialLanes = 8;

// The passes evaluateNetwork would make one after the other, at the
// network's f0, with the values of lane 0, 1, 2... in turn: when all of them
// are plain passes of one point per arc, old and new (every element a known
// step, at no physical limit, every node defined), they are left in
// `passes`, to be made in order by makePass, and true is returned. Nothing
// is changed either way.
bool evaluateTrialPasses(const App& app, const LaneValues<kTrialLanes>& values, OnePointPass passes[kTrialLanes]);

}  // namespace model
