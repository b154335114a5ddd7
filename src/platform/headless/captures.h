// What a headless run writes out: the screen as a PNG and as text.
#pragma once

#include <string>

namespace platform {
class Screen;
}

namespace platform::headless {

// The 640 x 350 screen through its palette, one pixel per pixel, as RGB.
bool writeScreenPng(const Screen& screen, const std::string& path);

// 25 lines of 80 characters (UTF-8): a cell that is exactly one glyph of the
// font in one colour over colour 0 is that character, an all-zero cell a
// space, anything else "?".
std::string screenText(const Screen& screen);

// The character of one cell (row, col 1-based), as a code page 437 code, or
// -1 when the cell is not one glyph in one colour.
int cellCode(const Screen& screen, int row, int col);

}  // namespace platform::headless
