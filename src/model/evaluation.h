// Evaluation of the chain at f0 with the drawing of every element arc.
#pragma once

#include "model/element_steps.h"
#include "model/end_figures.h"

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

// Arcs of many points are worked out four points at a time where the
// processor has the vector unit for it, two at a time otherwise, with the
// same results bit for bit. Tests compare the two: false forces two at a
// time in `app`, true (as every App starts) takes four where it can. Returns
// whether four are taken.
bool useWideLanes(App& app, bool on);

// A pass of one point per arc, worked out and not yet made: what it leaves
// of elements first..last (their nodes, the positions and pixel offsets of
// their points) and the end figures and q sums of the chain.
struct OnePointPass {
  int first = 1, last = 0;
  Reflection node[ElemTable::kRows];
  double x[ElemTable::kRows], y[ElemTable::kRows];
  int32_t offset[ElemTable::kRows];
  EndFigures figures;
  double maxQ = 0, sumQ = 0;
};

// Two passes at once, as two Monte Carlo trials or two steps of a sweep make
// them: the pass evaluateNetwork would make now, and the one it would make
// after it at f0B and with the values of elemB and auxB in place of the
// element tables' (every other column the same). When both are plain passes
// of one point per arc, old and new (every element a known step, at no
// physical limit, every node defined), the first is made, exactly as
// evaluateNetwork makes it, the second is left in `second` and true is
// returned. Otherwise nothing is changed.
bool evaluateTwoPasses(App& app, const ElemTable& elemB, const AuxTable& auxB, double f0B, OnePointPass& second);

// Makes a pass that evaluateTwoPasses left, exactly as evaluateNetwork would
// have made it in its place.
void makePass(App& app, const OnePointPass& pass);

}  // namespace model
