// Reading one number with the entry field at a text position: the common
// step of the Z0, f0, start-impedance and points-per-arc prompts.
#pragma once

struct App;

namespace ui {

// Runs the entry field at (row, col) and returns its value (0 when nothing
// usable was typed).
double readNumberAt(App& app, int row, int col);

}  // namespace ui
