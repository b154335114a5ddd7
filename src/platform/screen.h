// The program's display: a 640 x 350 frame buffer of 4-bit colour indices
// with a 16-entry EGA palette, a graphics viewport, the drawing primitives,
// the exclusive-or toggles, image capture and put, and 8 x 14 text cells.
//
// Back ends only read this buffer (pixels() and palette()) to present it.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 350;
inline constexpr int kTextRows = 25;
inline constexpr int kTextCols = 80;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 14;

// Default EGA palette: 6-bit colour values, bit 0 blue, 1 green, 2 red at two
// thirds, bits 3, 4, 5 the same colours at one third.
inline constexpr std::array<uint8_t, 16> kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                            56, 57, 58, 59, 60, 61, 62, 63};

// The RGB colour (0..255 each) an EGA colour value shows.
struct Rgb {
  uint8_t r, g, b;
};
Rgb egaColour(uint8_t value);

// A captured rectangle of pixels. Captures reuse the buffer they are given,
// so an image allocated once holds every later capture of up to its size.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height colour indices, row by row
};

enum class PutMode { Plain, Xor };

class Screen {
 public:
  Screen();

  // Mode reset: every pixel to 0, the viewport to the whole screen (absolute
  // coordinates), the text position to row 1, column 1, text colour 15. The
  // palette is kept: the program's palette change is never undone.
  void modeReset();

  // --- palette
  void setPalette(int index, uint8_t egaValue);
  const std::array<uint8_t, 16>& palette() const { return palette_; }

  // --- viewport. Coordinates of the drawing calls below are relative to the
  // viewport's corner when `relative` is set, and every drawing call is
  // clipped to the viewport.
  void setViewport(int x1, int y1, int x2, int y2, bool relative);
  void setViewportWholeScreen();
  int viewportX1() const { return vx1_; }
  int viewportY1() const { return vy1_; }
  int viewportX2() const { return vx2_; }
  int viewportY2() const { return vy2_; }
  bool viewportRelative() const { return relative_; }

  // --- clipped drawing in viewport coordinates
  void setPixel(int x, int y, int colour);
  int getPixel(int x, int y) const {  // -1 outside the viewport
    if (relative_) {
      x += vx1_;
      y += vy1_;
    }
    return insideViewport(x, y) ? pixels_[static_cast<size_t>(y) * kScreenWidth + x] : -1;
  }
  void line(int x1, int y1, int x2, int y2, int colour);
  void rect(int x1, int y1, int x2, int y2, int colour);      // outline
  void fillBox(int x1, int y1, int x2, int y2, int colour);   // filled

  // --- unclipped toggles in absolute screen pixels; a pixel outside the
  // screen, or a coordinate that is not finite, does nothing. Coordinates are
  // rounded to the nearest integer, halves to the even neighbour.
  void toggleXor(double sx, double sy, int mask);  // colour ^= mask & 15
  void togglePixel(int sx, int sy, int mask);      // the same at a whole pixel
  void invertBit(int sx, int sy, int bit) { togglePixel(sx, sy, bit); }
  // Screen offsets (y * width + x) of the arcs' points; a point off the
  // screen has kNowhere, a spare byte after the screen's pixels that nothing
  // shows, so that toggling a whole arc needs no test.
  static constexpr int32_t kNowhere = kScreenWidth * kScreenHeight;
  // The same as togglePixel for `count` offsets in a row (an arc drawn or
  // erased at once), each on the screen or kNowhere, without tests. The
  // rows changed are not marked here: the caller gathers the lowest and
  // highest offset toggled in a ToggledSpan as it works the offsets out, so
  // that the arcs of a whole pass mark them once, by markToggled.
  struct ToggledSpan {
    int32_t low = kNowhere, high = -1;  // the lowest and highest offset toggled
    // Offsets from l to h toggled.
    void add(int32_t l, int32_t h) {
      low = l < low ? l : low;
      high = h > high ? h : high;
    }
    void add(int32_t offset) { add(offset, offset); }
    void add(const int32_t* offsets, int count) {
      for (int i = 0; i < count; ++i) add(offsets[i]);
    }
  };
  // Neighbouring points of an arc often share a pixel, and a toggle right
  // after another of the same pixel waits for the first to be stored: every
  // other offset is toggled first, then the ones between.
  void toggleOffset(int32_t offset, int mask) { pixels_[static_cast<size_t>(offset)] ^= static_cast<uint8_t>(mask & 15); }
  void toggleOffsets(const int32_t* offsets, int count, int mask) {
    uint8_t* const pixels = pixels_.data();
    const auto m = static_cast<uint8_t>(mask & 15);
    for (int i = 0; i < count; i += 2) pixels[offsets[i]] ^= m;
    for (int i = 1; i < count; i += 2) pixels[offsets[i]] ^= m;
  }
  // Marks the rows from the lowest to the highest offset toggled (kNowhere
  // stands for no row): nothing when every offset was kNowhere.
  void markToggled(const ToggledSpan& span) {
    if (span.low >= kNowhere) return;
    markRows(span.low / kScreenWidth, span.high >= kNowhere ? kScreenHeight - 1 : span.high / kScreenWidth);
  }

  // --- images in viewport coordinates. A rectangle that does not lie wholly
  // inside the viewport is neither captured (the image is left as it was) nor
  // put. Both return whether they acted.
  bool capture(int x1, int y1, int x2, int y2, Image& out) const;
  bool put(int x, int y, const Image& image, PutMode mode);  // inline below for one-pixel images
  void putCorners(int x1, int y1, int x2, int y2, const Image& image);  // inline below

  // --- text: opaque 8 x 14 cells, glyph pixels in the text colour and the
  // rest of the cell colour 0, at absolute cell positions (not clipped by the
  // viewport). Text is code page 437 bytes.
  void locate(int row, int col);  // 1-based; out-of-range values are clamped
  int textRow() const { return row_; }
  int textCol() const { return col_; }
  void setTextColour(int colour) { textColour_ = colour & 15; }
  int textColour() const { return textColour_; }
  // Prints at the text position and advances it; past column 80 printing
  // continues at column 1 of the next row; past row 25 it stays on row 25.
  void print(const std::string& text);
  void printChar(char ch) {  // the same for one character
    if (col_ > kTextCols) endLine();
    putChar(static_cast<uint8_t>(ch));
    ++col_;
  }
  void endLine();  // column 1 of the next row
  // Moves the text position on as printing `count` characters would, drawing nothing.
  void advance(int count) {
    if (count <= 0) return;
    if (col_ + count - 1 <= kTextCols) {  // no character goes past column 80
      col_ += count;
      return;
    }
    for (int i = 0; i < count; ++i) {
      if (col_ > kTextCols) endLine();
      ++col_;
    }
  }

  // --- raw access for back ends, captures and tests
  const uint8_t* pixels() const { return pixels_.data(); }
  uint8_t at(int sx, int sy) const { return pixels_[sy * kScreenWidth + sx]; }

  // --- what changed since a back end last showed the screen. Every change of
  // a pixel (and of the palette, which changes every row) widens the range of
  // changed rows; the back end that presents the screen takes that range,
  // which empties it, and shows those rows. Nothing is compared. Widening the
  // range is two comparisons, so the toggles of the arcs stay cheap. The
  // range is the presenter's bookkeeping, not part of the picture, so it can
  // be taken from a const Screen.
  struct RowRange {
    int top = kScreenHeight, bottom = -1;  // inclusive; empty when top > bottom
    bool empty() const { return top > bottom; }
  };
  bool changed() const;
  RowRange takeChangedRows() const;

 private:
  void markRow(int y) { markRows(y, y); }
  void markRows(int top, int bottom) {  // top <= bottom, both on the screen
    if (top < changed_.top) changed_.top = top;
    if (bottom > changed_.bottom) changed_.bottom = bottom;
  }
  void markAllRows() { markRows(0, kScreenHeight - 1); }

  bool insideViewport(int x, int y) const {  // x, y absolute
    return x >= vx1_ && x <= vx2_ && y >= vy1_ && y <= vy2_;
  }
  bool putBlock(int x, int y, const Image& image, PutMode mode);
  void putEachCorner(int x1, int y1, int x2, int y2, const Image& image);
  // A rectangle in drawing coordinates to screen pixels, corners ordered.
  void toScreenRect(int& x1, int& y1, int& x2, int& y2) const;
  void putChar(uint8_t code);

  std::vector<uint8_t> pixels_;  // the screen, row by row, and the spare byte kNowhere
  std::array<uint8_t, 16> palette_ = kDefaultPalette;
  int vx1_ = 0, vy1_ = 0, vx2_ = kScreenWidth - 1, vy2_ = kScreenHeight - 1;
  bool relative_ = false;
  int row_ = 1, col_ = 1;
  int textColour_ = 15;
  mutable RowRange changed_{0, kScreenHeight - 1};  // changed since last taken; a new screen is shown whole
};

// Rounds a coordinate to the nearest integer, halves to the even neighbour.
// Returns false when the value is not finite or lies outside the 16-bit range.
// Inline, with the toggles below: every point of every arc is rounded and
// toggled. Adding and taking away 1.5 * 2^52 rounds in the default rounding
// mode (halves to even) in two additions, with no library call.
inline bool roundCoordinate(double v, int& out) {
  constexpr double kRoundingShift = 6755399441055744.0;
  if (!(std::fabs(v) <= 32767.5)) return false;  // also NaN
  out = static_cast<int>((v + kRoundingShift) - kRoundingShift);
  return true;
}

inline void Screen::togglePixel(int x, int y, int mask) {
  if (static_cast<unsigned>(x) >= static_cast<unsigned>(kScreenWidth) ||
      static_cast<unsigned>(y) >= static_cast<unsigned>(kScreenHeight))
    return;
  pixels_[y * kScreenWidth + x] ^= static_cast<uint8_t>(mask & 15);
  markRow(y);
}

// The markers are one-pixel images, put four times (the end marker) or once
// (a recorded point) in every pass of a sweep or Monte Carlo run.
inline bool Screen::put(int x, int y, const Image& image, PutMode mode) {
  if (image.width != 1 || image.height != 1) return putBlock(x, y, image, mode);
  if (relative_) {
    x += vx1_;
    y += vy1_;
  }
  if (!insideViewport(x, y)) return false;
  uint8_t& pixel = pixels_[y * kScreenWidth + x];
  pixel = mode == PutMode::Xor ? static_cast<uint8_t>(pixel ^ image.pixels[0]) : image.pixels[0];
  markRow(y);
  return true;
}

// The end marker: four one-pixel images put by exclusive-or at the corners
// (x1, y1), (x2, y2), (x1, y2), (x2, y1), in that order, each as put() puts it.
inline void Screen::putCorners(int x1, int y1, int x2, int y2, const Image& image) {
  if (image.width != 1 || image.height != 1) [[unlikely]] {
    putEachCorner(x1, y1, x2, y2, image);
    return;
  }
  if (relative_) {
    x1 += vx1_;
    x2 += vx1_;
    y1 += vy1_;
    y2 += vy1_;
  }
  // Each row with a corner inside the viewport is marked once and its two
  // corners put. (A coordinate is inside when its distance from the first
  // column or row, taken as unsigned, is at most the viewport's extent.)
  const auto inside = [](int v, int first, int last) {
    return static_cast<unsigned>(v) - static_cast<unsigned>(first) <= static_cast<unsigned>(last - first);
  };
  const bool in1 = inside(x1, vx1_, vx2_), in2 = inside(x2, vx1_, vx2_);
  if (!in1 && !in2) return;
  const uint8_t colour = image.pixels[0];
  uint8_t* const p = pixels_.data();
  const auto putRow = [&](int y) {
    if (!inside(y, vy1_, vy2_)) return;
    markRow(y);
    uint8_t* const row = p + y * kScreenWidth;
    if (in1) row[x1] ^= colour;
    if (in2) row[x2] ^= colour;
  };
  putRow(y1);
  putRow(y2);
}

// Any other image is put at each corner as put() puts it (out of line: the
// one-pixel marker is the case of every pass).
[[gnu::noinline]] inline void Screen::putEachCorner(int x1, int y1, int x2, int y2, const Image& image) {
  put(x1, y1, image, PutMode::Xor);
  put(x2, y2, image, PutMode::Xor);
  put(x1, y2, image, PutMode::Xor);
  put(x2, y1, image, PutMode::Xor);
}

inline void Screen::toggleXor(double sx, double sy, int mask) {
  int x = 0, y = 0;
  if (roundCoordinate(sx, x) && roundCoordinate(sy, y)) togglePixel(x, y, mask);
}

}  // namespace platform
