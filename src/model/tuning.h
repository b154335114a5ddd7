// Tuning element values and f0 from the keyboard, and the tuning step.
#pragma once

struct App;

namespace model {

// A-K / Z-,: mainValue of element 1..8 up (+1) or down (-1) one step.
void tuneMain(App& app, int element, int direction);

// a-k / z-;: auxValue of element 1..8 up or down one step.
void tuneSecond(App& app, int element, int direction);

// + and -: f0 up or down one step.
void tuneFrequency(App& app, int direction);

// F7: the tuning step 100, 10, 1000 in turn.
void cycleTuneStep(App& app);

}  // namespace model
