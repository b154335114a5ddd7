// The Monte Carlo tolerance analysis (F10): every trial draws each element
// value uniformly within its tolerance band around the nominal value and
// leaves the end point as a recorded light-green dot.
#pragma once

#include "state/network.h"

struct App;

namespace analysis {

// Asks the tolerances of Z, C, L, line length and line impedance in percent
// (0..100, asked again with a beep otherwise; the capacitor's is taken as
// typed) and the number of trials (clamped to 0..99999 with a beep), then
// runs the trials with one point per arc. ESC (one poll per trial) or a full
// mark buffer ends the run; the nominal values are then copied back and the
// network is drawn again with full arcs.
void monteCarlo(App& app);

// The five tolerances, asked as the run asks them (messages, "±%=" or "%=",
// the range checks), into the analysis state; marks them as entered.
void askTolerances(App& app);

// The elements whose rows a run copies and varies: 1..elementCount within
// the tables.
int elementRows(const model::Network& n);

// Columns 0..2 of both element tables, rows 1..rows: the nominal values a
// run keeps and puts back.
void copyElementColumns(model::ElemTable& elemTo, model::AuxTable& auxTo, const model::ElemTable& elemFrom,
                        const model::AuxTable& auxFrom, int rows);

// The value drawn for `nominal` within +-tol (a fraction) from r in [0, 1):
// ((2 (r - 0.5)) tol + 1) nominal.
inline double drawnValue(double nominal, double tol, double r) { return ((2 * (r - 0.5)) * tol + 1) * nominal; }

}  // namespace analysis
