// Undo and redo of the network's inputs (the element tables, the start as
// entered, z0, f0, the measured load). The main loop looks once per pass for
// a change since the last pass: each change becomes one step, except that a
// run of tuning actions with no other key between is one step. ctrl-Z and
// ctrl-Y step through the history and show the network as a fresh build
// would (the screen a net-file load of it leaves).
#pragma once

#include "state/network_history.h"

struct App;

namespace shell {

// What the main loop's last pass acted on.
enum class LastInput {
  None,    // no key (a function key served at the event point shows as this)
  Tuning,  // a tuning key, or a wheel notch
  Other,   // any other key, a click, a dropped file
};

// Called at the top of every main-loop pass: when the inputs differ from
// the ones last seen (numbers bit for bit), those become an undo step and
// the redo steps are dropped; more than kMaxUndoSteps drop the oldest. The
// first call only takes the inputs as they are.
void recordNetworkChange(App& app, LastInput last);

// ctrl-Z: the inputs of the last step come back (the present ones go onto
// redo) and the network is drawn afresh; nothing to undo beeps.
void undoKey(App& app);

// ctrl-Y: the reverse of ctrl-Z.
void redoKey(App& app);

// The inputs as they are now; the measured load's data is shared with the
// last-seen inputs when it has not changed since.
NetworkInputs currentInputs(const App& app);

// Puts `inputs` into the App and draws the network afresh: the chart, the
// panel with its exclusion marks, the start marker, the chain at f0 and the
// cursor readouts, no element selected. The history takes the result as
// seen when `asSeen` is true (an undo or redo is not a change of its own).
void showInputs(App& app, const NetworkInputs& inputs, bool asSeen);

}  // namespace shell
