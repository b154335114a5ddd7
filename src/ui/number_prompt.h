// Reading one number with the entry field at a text position: the common
// step of every prompt for a number (Z0, f0, the start impedance, points per
// arc, the file numbers, the runs' settings, the element's values).
#pragma once

struct App;

namespace ui {

// Runs the entry field at (row, col) and returns its value (0 when nothing
// usable was typed); the text as typed is left in app.shell.entryText, for
// the element's values, which are kept as typed.
double readNumberAt(App& app, int row, int col);

}  // namespace ui
