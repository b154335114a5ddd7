// Building a matching network in place of the present elements.
#pragma once

#include <vector>

#include "state/synthesis_state.h"

struct App;

namespace analysis {

// Puts `elements` (at most eight, element 1 next to the start) in rows
// 1..n of the element tables and clears the rows after them; the arcs of
// elements beyond n are erased, the autotuning exclusions end with their
// marks, the panel shows the new element lines (blank rows after them), the
// "*" goes back to the start/cursor line with the readouts on the cursor,
// and the chain is evaluated from element 1, as after building it element
// by element. Nothing happens for an empty or too long list.
void buildSolution(App& app, const std::vector<SynthesisElement>& elements);

}  // namespace analysis
