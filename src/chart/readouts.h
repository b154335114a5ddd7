// The readouts of the point shown, the P and O modes, node selection and the refresh at f0.
#pragma once

struct App;

namespace chart {

// A blank at row 25, column 60.
void clearStatusCell(App& app);

// The display correction of a readout value, in place: the value is
// nudged up by 1.00002 when its number text has a "9" as seventh character.
void correctForReadout(double& value);

// Computes every readout quantity from readoutGammaRe/Im, z0 and f0 and
// prints both blocks (rows 3 to 11). The shown values, readoutGammaRe/Im
// among them, keep the display correction they were printed with. A
// quantity that cannot be worked out (a division by zero, an overflow) is
// what the arithmetic gives, an infinity or NaN shown as undefined, never
// the value of an earlier readout. While readout.unseen is set the
// quantities are worked out (and corrected) the same way, and nothing is
// printed.
void showReadouts(App& app);

// Shows the readouts of the point under the cursor; a selected node is
// given up first and the "*" moves to row 21.
void cursorReadout(App& app);

// P: cycles the reflection readout mode (0, 2, 1) and reprints that block.
void gammaModeKey(App& app);

// O: cycles the impedance readout mode (0, 1, 2) and reprints both blocks.
void impedanceModeKey(App& app);

// F6: moves the "*" to the next element's node, or to row 21 (the cursor)
// after the last element, and shows that node's readouts.
void selectNextNode(App& app);

// The same for element `element` (1..9; 9 or one past the last element
// moves the "*" to the cursor): what F6 does once it has chosen the element.
void selectNode(App& app, double element);

// Re-evaluates the start point and the network at f0 and shows the start
// readouts. An f0 of 0 is asked for again until it is not 0.
void refreshAtF0(App& app);
// refreshAtF0 in parts, for the sweep, which makes the chain's pass between
// them its own way: the start, false when it moves with f0 (placed and its
// pass made, nothing more to do); then the start readouts after the pass.
bool refreshStartAtF0(App& app);
void refreshReadoutsAtF0(App& app);

// Moves the "*" from the selected element's row to row 21 and sets
// selectedElement to none.
void selectCursorRow(App& app);

}  // namespace chart
