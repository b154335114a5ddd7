// The numeric entry field: a blinking caret and the accepted characters.
#pragma once

#include <optional>
#include <string>

struct App;

namespace ui {

// Reads a number at (entryRow, entryCol) up to entryColLimit; returns on
// Enter with entryText and entryValue set. A number too large for a double
// (1e999) is refused with a beep and the field asks again in place, so
// entryValue is always finite.
void numericEntry(App& app);

// A line of text (a file name) typed in `width` columns at (row, col) with
// the numeric field's caret: printable characters (at most maxLength, the
// last width - 1 shown), Backspace, Enter. Nothing when Esc cancels it.
std::optional<std::string> textEntry(App& app, int row, int col, int width, std::size_t maxLength);

}  // namespace ui
