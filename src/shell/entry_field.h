// The numeric entry field: a blinking caret, the accepted characters, and
// the numeric reading of what was typed.
#pragma once

#include <string>

struct App;

namespace shell {

// Reads a number at (entryRow, entryCol) up to entryColLimit; returns on
// Enter with entryText and entryValue set. A number too large for a double
// (1e999) is refused with a beep and the field asks again in place, so
// entryValue is always finite.
void numericEntry(App& app);

// The number a typed text stands for: leading spaces, an optional "-",
// digits with at most one ".", an optional exponent ("E" or "e", an optional
// "-", digits); reading stops at the first character that does not fit. No
// digit reads as 0; a number too large for a double reads as an infinity.
double numericReading(const std::string& text);

// What the numeric reading reads in a text, as a short number text for
// strtod (NumericReader::shortText), or "" when it has no digit. With
// `plusSigns` a "+" is taken where a "-" is (the reading of net files).
std::string numericText(const std::string& text, bool plusSigns = false);

// Prints at a text position in the current colour.
void printAt(App& app, int row, int col, const std::string& text);

}  // namespace shell
