// Entering the start impedance: the "I" dialog in its three forms, and F9 at the cursor.
#pragma once

struct App;

namespace chart {

// I: the start impedance dialog.
void startImpedanceKey(App& app);

// F9: the start point at the cursor.
void startAtCursor(App& app);

}  // namespace chart
