// Evaluation of the chain at f0 with the drawing of every element arc.
#pragma once

#include "model/element_steps.h"

struct App;

namespace model {

// Erases and redraws the arcs of elements evalFirst..evalLast, leaves the node
// reflection coefficients, the end figures and qCost in the model, and moves
// the end marker. Every arc point is drawn by inverting its pixel and stored
// unrounded in arcTable, with the pixel it was drawn at in arcPixels, so that
// the next pass erases exactly what was drawn; a point that is not finite is
// stored as it is and neither drawn nor erased. Without a Q weight only the
// last element's end figures are worked out (the others would be overwritten).
// A node whose value cannot be worked out is undefined (NaN in the node
// table): neither it nor any node after it is drawn, the end marker is not
// put, and the end figures and qCost are NaN. A lumped element with an
// infinite increment is at its physical limit instead (model::physicalLimit).
void evaluateNetwork(App& app);

// The figures of an end point: impedance in ohm, admittance in siemens and
// the weighted squared Q, (B / G)^2 qWeight. Gamma = 1 gives R = 1e23, X = 0;
// an impedance of 0 gives G = B = 9.99999e-24. A pure reactance gives a q that
// is not finite, which the pass does not take. An undefined end gives NaN.
struct EndFigures {
  double r = 0, x = 0, g = 0, b = 0, q = 0;
};
EndFigures endFigures(Reflection end, double z0, double qWeight);

}  // namespace model
