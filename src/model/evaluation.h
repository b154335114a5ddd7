// Evaluation of the chain at f0 with the drawing of every element arc.
#pragma once

#include <cstdint>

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

// The one-point passes of a run (Monte Carlo trials) made between two
// showings of the screen. Each such pass inverts the pixels of the arcs and
// the end marker of the pass before it, which gives them back their colours,
// and then inverts its own: of a row of passes that no one sees, only the
// first one's erase and the last one's draw change the screen. make() leaves
// the tables and the model as makePass does and keeps the inversions back
// when the screen allows (every arc of the pass drawn before with one
// recorded point, the end marker shown, a one-pixel image), and catchUp()
// makes what is left of them, after which the screen is exactly what the
// passes would have left. Catch up before anything else draws or the screen
// is shown.
class UnseenPasses {
 public:
  void make(App& app, const OnePointPass& pass);
  // The bits the screen's pixel at (x, y) (viewport coordinates, inside the
  // viewport) lacks of what the passes made so far would have left there.
  int missingBits(const App& app, int x, int y) const;
  void catchUp(App& app);

 private:
  bool pending_ = false;
  int first_ = 1, last_ = 0;
  int32_t shownOffsets_[ElemTable::kRows] = {};  // the arcs' pixels on the screen
  double shownX_ = 0, shownY_ = 0;              // the end pixel of the end marker on the screen
  struct Corners {
    bool put = false;
    int left = 0, right = 0, up = 0, down = 0;
    bool at(int x, int y) const;
  };
  static Corners cornersOf(double ex, double ey);
  Corners shownCorners_;
};

}  // namespace model
