// The numeric entry field: a blinking caret and the accepted characters.
#pragma once

struct App;

namespace ui {

// Reads a number at (entryRow, entryCol) up to entryColLimit; returns on
// Enter with entryText and entryValue set. A number too large for a double
// (1e999) is refused with a beep and the field asks again in place, so
// entryValue is always finite.
void numericEntry(App& app);

}  // namespace ui
