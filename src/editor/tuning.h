// Tuning element values and f0 from the keyboard, and the tuning step.
// A tuning key changes one value and its panel line at once and leaves the
// redrawing to the main loop (evalPending); the frequency keys evaluate at
// once through the refresh at f0. Each call records the element it
// addresses in tuneTarget (0 for f0).
#pragma once

struct App;

namespace editor {

// A-K / Z-,: mainValue of element 1..8 up (+1) or down (-1) one step, a
// multiplication by 1 + s or 1 - s with s = tuneStep / 10000. An element
// beyond elementCount is left alone silently. Extends the pending
// evaluation range to this element and sets evalPending; then rewrites the
// element's panel line.
void tuneMain(App& app, int element, int direction);

// tuneMain without the panel line: automatic tuning writes the lines once
// before each poll of the keyboard, when a frame can be shown.
void stepMainValue(App& app, int element, int direction);

// a-k / z-;: the same for auxValue of element 1..8.
void tuneSecond(App& app, int element, int direction);

// + and -: f0 up or down by tuneStep / 100 MHz, shown at row 2, then the
// refresh at f0 (which asks for f0 again when it became 0).
void tuneFrequency(App& app, int direction);

// F7: a beep, then the tuning step 100, 10, 1000 in turn; a step set by
// automatic tuning to another value stays. tuneStepUser follows.
void cycleTuneStep(App& app);

}  // namespace editor
