// The frame captures' PNG: 8-bit RGB, written by a small encoder made for
// screens. A screen is mostly runs of one colour and rows like the row above
// them, so the rows are compressed as those runs and rows, not byte by byte:
// a typical screen takes a fraction of what a general compressor spends on
// its 672,000 bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/headless/captures.h"

namespace platform::headless {

// The PNG file of the frame through its palette, one pixel per pixel: an RGB
// image 640 wide and as high as the frame, no filter, one deflate block of
// the fixed codes.
std::vector<uint8_t> framePng(const FrameView& frame);

}  // namespace platform::headless
