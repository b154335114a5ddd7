// What the sweep, the Monte Carlo run and the automatic tuning share: the
// ESC line of row 24, the hidden cursor, the counters, and the one poll per
// step that looks for ESC.
#pragma once

#include <string>

struct App;

namespace analysis {

// 19 blanks: how the analyses clear a line of the prompt area and row 24.
inline const std::string kBlankLine(19, ' ');

// The "press <ESC> to quit" text at row 24, column 60, and its removal.
void showEscLine(App& app);
void clearEscLine(App& app);

// Inverts all bits at the rounded cursor position: hides the cursor during a
// run and shows it again afterwards.
void toggleCursor(App& app);

// The free-form number text of a count. A whole number from 0 below 1e15 is
// written digit by digit (a blank sign column, the digits, a blank), as the
// number text writes it, without the general formatting: the counters are
// printed once per pass or trial.
std::string countText(double count);

// Prints a count as a free-form number at (row, col).
void printCount(App& app, int row, int col, double count);

// One poll that never waits: true when it found ESC. Any other key is
// dropped (an armed function key is kept pending, as every poll does).
bool escapePressed(App& app);

}  // namespace analysis
