// Text output on the text screen.
#pragma once

#include <string>

struct App;

namespace ui {

// Prints at a text position in the current colour.
void printAt(App& app, int row, int col, const std::string& text);

}  // namespace ui
