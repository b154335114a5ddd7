// Tuning element values and f0 from the keyboard, and the tuning step.
#include "model/tuning.h"

#include "shell/app.h"

namespace model {

void tuneMain(App&, int, int) {}
void tuneSecond(App&, int, int) {}
void tuneFrequency(App&, int) {}
void cycleTuneStep(App&) {}

}  // namespace model
