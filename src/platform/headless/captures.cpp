// Screen captures: PNG files, and text read back from the glyphs.
#include "platform/headless/captures.h"

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "platform/font.h"
#include "platform/headless/frame_png.h"
#include "platform/screen.h"
#include "platform/strip.h"

namespace platform::headless {

namespace {

using Pattern = std::array<uint8_t, kCellHeight>;

// Glyph pattern to code; where codes share a glyph the first one in reading
// preference wins: printable ASCII, then the upper half, then the rest.
const std::map<Pattern, int>& glyphCodes() {
  // Built from the font on the first call and kept, so later cell lookups are only map searches.
  static const std::map<Pattern, int> codes = [] {
    std::map<Pattern, int> m;
    auto add = [&m](int from, int to) {
      for (int c = from; c <= to; ++c) m.emplace(kFont[c], c);
    };
    // emplace leaves an existing entry alone, so the order of these calls decides which code wins
    // for a shared glyph. Code 0 is not entered.
    add(32, 126);
    add(128, 255);
    add(1, 31);
    add(127, 127);
    return m;
  }();
  return codes;
}

// Writes at most three bytes, enough for code points below 0x10000: U+2502 becomes E2 94 82.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

FrameView frameOf(const Screen& screen) { return FrameView{screen.pixels(), kScreenHeight, &screen.palette()}; }

FrameView frameOf(const Strip& strip, const Screen& screen) {
  return FrameView{strip.pixels(), kStripHeight, &screen.palette()};
}

int cellCode(const Screen& screen, int row, int col) { return cellCode(frameOf(screen), row, col); }

int cellCode(const FrameView& frame, int row, int col) {
  const int x0 = (col - 1) * kCellWidth, y0 = (row - 1) * kCellHeight;
  Pattern pattern{};
  int colour = 0;
  for (int r = 0; r < kCellHeight; ++r) {
    for (int c = 0; c < kCellWidth; ++c) {
      const int p = frame.pixels[static_cast<size_t>(y0 + r) * kScreenWidth + x0 + c];
      if (p == 0) continue;
      if (colour != 0 && p != colour) return -1;
      colour = p;
      pattern[r] |= static_cast<uint8_t>(0x80 >> c);
    }
  }
  if (colour == 0) return ' ';
  const auto it = glyphCodes().find(pattern);
  return it == glyphCodes().end() ? -1 : it->second;
}

std::string screenText(const Screen& screen) { return frameText(frameOf(screen)); }

std::string frameText(const FrameView& frame) {
  std::string out;
  for (int row = 1; row <= frame.height / kCellHeight; ++row) {
    for (int col = 1; col <= kTextCols; ++col) {
      const int code = cellCode(frame, row, col);
      if (code < 0) {
        out += '?';
      } else {
        const char32_t cp = kCp437ToUnicode[code];
        appendUtf8(out, code == ' ' || cp == 0 ? U' ' : cp);
      }
    }
    out += '\n';
  }
  return out;
}

bool writeFramePng(const FrameView& frame, const std::string& path) {
  const std::vector<uint8_t> png = framePng(frame);
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  const bool written = std::fwrite(png.data(), 1, png.size(), file.get()) == png.size();
  return std::fclose(file.release()) == 0 && written;
}

}  // namespace platform::headless
