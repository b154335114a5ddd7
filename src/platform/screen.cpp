// The frame buffer and its drawing primitives.
#include "platform/screen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/font.h"

namespace platform {

Rgb egaColour(uint8_t value) {
  // Each primary has a two-thirds bit (0..2) and a one-third bit (3..5).
  auto level = [value](int hi, int lo) {
    return static_cast<uint8_t>(((value >> hi) & 1) * 0xAA + ((value >> lo) & 1) * 0x55);
  };
  return Rgb{level(2, 5), level(1, 4), level(0, 3)};
}

Screen::Screen() : pixels_(kNowhere + 1, 0) {}

bool Screen::changed() const { return !changed_.empty(); }

Screen::RowRange Screen::takeChangedRows() const {
  const RowRange rows = changed_;
  changed_ = RowRange{};
  return rows;
}

void Screen::modeReset() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  markAllRows();
  setViewportWholeScreen();
  row_ = 1;
  col_ = 1;
  textColour_ = 15;
}

void Screen::setPalette(int index, uint8_t egaValue) {
  if (index < 0 || index >= 16) return;
  palette_[index] = egaValue & 63;
  markAllRows();
}

void Screen::setViewport(int x1, int y1, int x2, int y2, bool relative) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  vx1_ = std::clamp(x1, 0, kScreenWidth - 1);
  vx2_ = std::clamp(x2, 0, kScreenWidth - 1);
  vy1_ = std::clamp(y1, 0, kScreenHeight - 1);
  vy2_ = std::clamp(y2, 0, kScreenHeight - 1);
  relative_ = relative;
}

void Screen::setViewportWholeScreen() { setViewport(0, 0, kScreenWidth - 1, kScreenHeight - 1, false); }


void Screen::setPixel(int x, int y, int colour) {
  if (relative_) {
    x += vx1_;
    y += vy1_;
  }
  if (!insideViewport(x, y)) return;
  pixels_[y * kScreenWidth + x] = static_cast<uint8_t>(colour & 15);
  markRow(y);
}

void Screen::line(int x1, int y1, int x2, int y2, int colour) {
  // Bresenham; every point goes through the clipped setPixel. Long lines far
  // outside the screen are bounded by the 16-bit coordinate range.
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    setPixel(x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

void Screen::rect(int x1, int y1, int x2, int y2, int colour) {
  line(x1, y1, x2, y1, colour);
  line(x2, y1, x2, y2, colour);
  line(x2, y2, x1, y2, colour);
  line(x1, y2, x1, y1, colour);
}

void Screen::toScreenRect(int& x1, int& y1, int& x2, int& y2) const {
  if (relative_) {
    x1 += vx1_;
    x2 += vx1_;
    y1 += vy1_;
    y2 += vy1_;
  }
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
}

void Screen::fillBox(int x1, int y1, int x2, int y2, int colour) {
  toScreenRect(x1, y1, x2, y2);
  x1 = std::max(x1, vx1_);
  y1 = std::max(y1, vy1_);
  x2 = std::min(x2, vx2_);
  y2 = std::min(y2, vy2_);
  if (x1 > x2 || y1 > y2) return;
  markRows(y1, y2);
  for (int y = y1; y <= y2; ++y) {
    uint8_t* row = &pixels_[y * kScreenWidth];
    std::fill(row + x1, row + x2 + 1, static_cast<uint8_t>(colour & 15));
  }
}

bool Screen::capture(int x1, int y1, int x2, int y2, Image& out) const {
  toScreenRect(x1, y1, x2, y2);
  if (!insideViewport(x1, y1) || !insideViewport(x2, y2)) return false;
  out.width = x2 - x1 + 1;
  out.height = y2 - y1 + 1;
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y)
    std::copy_n(&pixels_[(y1 + y) * kScreenWidth + x1], out.width, &out.pixels[y * out.width]);
  return true;
}

bool Screen::putBlock(int x, int y, const Image& image, PutMode mode) {
  if (image.width <= 0 || image.height <= 0) return false;
  if (relative_) {
    x += vx1_;
    y += vy1_;
  }
  if (!insideViewport(x, y) || !insideViewport(x + image.width - 1, y + image.height - 1)) return false;
  markRows(y, y + image.height - 1);
  // Row by row, the mode chosen once: a plain put is a copy of each row (the
  // prompt area restored after every run is 168 pixels by 29).
  const auto width = static_cast<size_t>(image.width);
  uint8_t* dst = &pixels_[static_cast<size_t>(y) * kScreenWidth + x];
  const uint8_t* src = image.pixels.data();
  if (mode == PutMode::Xor) {
    for (int r = 0; r < image.height; ++r, dst += kScreenWidth, src += width)
      for (size_t c = 0; c < width; ++c) dst[c] ^= src[c];
  } else {
    for (int r = 0; r < image.height; ++r, dst += kScreenWidth, src += width) std::memcpy(dst, src, width);
  }
  return true;
}

void Screen::locate(int row, int col) {
  row_ = std::clamp(row, 1, kTextRows);
  col_ = std::clamp(col, 1, kTextCols);
}

namespace {

// For each glyph row byte, its eight pixels as the bytes of one word, 1 where
// the glyph is set (the leftmost pixel, bit 7, in the first byte): times the
// colour (at most 15, so no byte carries into the next) it is the row as
// drawn. Text is printed for every readout, counter and prompt; a cell is
// then 14 word stores.
constexpr std::array<uint64_t, 256> glyphRowBytes() {
  std::array<uint64_t, 256> rows{};
  for (int g = 0; g < 256; ++g)
    for (int c = 0; c < kCellWidth; ++c)
      if (g & (0x80 >> c)) rows[g] |= uint64_t{1} << (8 * c);
  return rows;
}
constexpr std::array<uint64_t, 256> kGlyphRowBytes = glyphRowBytes();

}  // namespace

void Screen::putChar(uint8_t code) {
  const int x0 = (col_ - 1) * kCellWidth, y0 = (row_ - 1) * kCellHeight;
  const auto& glyph = kFont[code];
  markRows(y0, y0 + kCellHeight - 1);
  uint8_t* dst = &pixels_[y0 * kScreenWidth + x0];
  if constexpr (std::endian::native == std::endian::little) {
    const uint64_t colour = static_cast<uint64_t>(textColour_);
    for (int r = 0; r < kCellHeight; ++r, dst += kScreenWidth) {
      const uint64_t row = kGlyphRowBytes[glyph[r]] * colour;
      std::memcpy(dst, &row, sizeof row);
    }
  } else {
    for (int r = 0; r < kCellHeight; ++r, dst += kScreenWidth)
      for (int c = 0; c < kCellWidth; ++c) dst[c] = (glyph[r] & (0x80 >> c)) ? static_cast<uint8_t>(textColour_) : 0;
  }
}

void Screen::print(const std::string& text) {
  for (char ch : text) {
    if (col_ > kTextCols) endLine();
    putChar(static_cast<uint8_t>(ch));
    ++col_;
  }
}

void Screen::endLine() {
  col_ = 1;
  if (row_ < kTextRows) ++row_;
}

}  // namespace platform
