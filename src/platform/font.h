// The 8 x 14 code-page-437 font used for every text cell, and the Unicode
// character each code stands for (for reading the screen back as text).
#pragma once

#include <array>
#include <cstdint>

namespace platform {

// kFont[code][row]: bit 7 is the leftmost pixel of the row.
extern const std::array<std::array<uint8_t, 14>, 256> kFont;

// Unicode code point of each code-page-437 code (0 maps to a space).
extern const std::array<char32_t, 256> kCp437ToUnicode;

}  // namespace platform
