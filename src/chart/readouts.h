// The readouts of the point shown, the P and O modes, node selection, the Z0 and f0 prompts and the refresh at f0.
#pragma once

struct App;

namespace chart {

// A blank at row 25, column 60.
void clearStatusCell(App& app);

// Computes and prints both readout blocks for readoutGammaRe/Im.
void showReadouts(App& app);

// Shows the readouts of the point under the cursor.
void cursorReadout(App& app);

// P: cycles the reflection readout mode.
void gammaModeKey(App& app);

// O: cycles the impedance readout mode.
void impedanceModeKey(App& app);

// F6: moves the "*" to the next node and shows its readouts.
void selectNextNode(App& app);

// The "Z0=" prompt; 0 asks again.
void referenceImpedancePrompt(App& app);

// F5: the "f0(MHz)=" prompt, then the refresh at f0.
void frequencyPrompt(App& app);

// Re-evaluates the start point and the network at f0 and shows the start readouts.
void refreshAtF0(App& app);

}  // namespace chart
