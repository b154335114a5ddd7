// Entering the start impedance: the "I" dialog in its three forms, and F9 at the cursor.
#include "chart/start_impedance.h"

#include "shell/app.h"

namespace chart {

void startImpedanceKey(App&) {}
void startAtCursor(App&) {}

}  // namespace chart
