// The frequency sweep ("!"): the end point of the network traced over a
// range of frequencies, each end point left as a recorded light-green dot.
#pragma once

struct App;

namespace analysis {

// Asks for the start, stop and step frequencies ("f="), then evaluates the
// network with one point per arc at start, start + step, ... while the
// frequency has not passed the stop in the step's direction (the sign bit of
// the step decides), recording each end point. A pass that lands on 0 MHz
// asks for f0, and the sweep goes on from the typed value. ESC (one poll per
// pass) or a full mark buffer ends it. The cursor, the prompt area, the
// points per arc and f0 are restored and the network is redrawn at f0.
void frequencySweep(App& app);

}  // namespace analysis
