// Automatic tuning ("#") and the exclusion of elements from it ("/").
#pragma once

struct App;

namespace analysis {

// "#": seven passes of thirty iterations; each iteration tries every element
// that is not excluded with one element step, the Q penalty weighted 1/7
// (1/3000 in pass 6) in iterations 1 to 14 and 0 from iteration 15 on or
// whenever at most two elements take part. Passes 6 and 7 step by 0.1 %.
// One poll per iteration; ESC stops after the current iteration. The user's
// tuning step and points per arc come back at the end; the new values stay,
// and the tuning calls leave an evaluation pending for the main loop.
void autoTuning(App& app);

// One element step for element k (1..8): keeps one step up when it lowers
// matchCost, else tries the value two steps down (ties keep the lower value)
// and goes one step back up when that is worse than where it began. A cost
// that cannot be worked out (an undefined node) is worse than any other, and
// when none of the three can be, the value is put back as it was. The
// element's panel line is left for the caller to write.
void elementStep(App& app, int k);

// "/": marks the selected element as excluded (a red "X" in column 78) or
// includes it again; nothing without a selection.
void autotuneExclusionKey(App& app);

}  // namespace analysis
