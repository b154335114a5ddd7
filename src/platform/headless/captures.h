// What a headless run writes out: the screen or the strip as a PNG and as text.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {
class Screen;
class Strip;
}

namespace platform::headless {

// A frame of colour indices, 640 pixels wide, shown through a palette.
struct FrameView {
  const uint8_t* pixels = nullptr;
  int height = 0;
  const std::array<uint8_t, 16>* palette = nullptr;
};
FrameView frameOf(const Screen& screen);
// The strip through the screen's palette.
FrameView frameOf(const Strip& strip, const Screen& screen);

// The frame through its palette, one pixel per pixel, as RGB.
bool writeFramePng(const FrameView& frame, const std::string& path);
inline bool writeScreenPng(const Screen& screen, const std::string& path);

// The frame's rows of 80 characters (UTF-8), one line each: a cell that is
// exactly one glyph of the font in one colour over colour 0 is that
// character, an all-zero cell a space, anything else "?".
std::string frameText(const FrameView& frame);
std::string screenText(const Screen& screen);

// The character of one cell (row, col 1-based), as a code page 437 code, or
// -1 when the cell is not one glyph in one colour.
int cellCode(const FrameView& frame, int row, int col);
int cellCode(const Screen& screen, int row, int col);

inline bool writeScreenPng(const Screen& screen, const std::string& path) {
  return writeFramePng(frameOf(screen), path);
}

}  // namespace platform::headless
