// Text output on the text screen.
#pragma once

#include <string>

namespace platform {
class Screen;
}

namespace ui {

// Prints at a text position in the current colour.
void printAt(platform::Screen& screen, int row, int col, const std::string& text);

}  // namespace ui
