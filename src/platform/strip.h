// The strip: a few text rows below the 640 x 350 screen, in the screen's font
// and palette, that the program keeps up to date for what an engineer wants
// to see at all times. It is a frame of its own: nothing the program draws
// into the Screen ever lands here, and nothing here changes the Screen.
//
// A back end that shows the strip asks its source for it each time it
// presents a frame, and shows it below the screen through the screen's
// palette.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace platform {

inline constexpr int kStripRows = 8;
inline constexpr int kStripHeight = kStripRows * kCellHeight;  // pixels
// The window and the page show the screen and the strip as one picture of
// this many rows of pixels.
inline constexpr int kFrameHeight = kScreenHeight + kStripHeight;

// One text cell of the strip: a code-page-437 code and its colour.
struct StripCell {
  char code = ' ';
  uint8_t colour = 0;
  bool operator==(const StripCell&) const = default;
};
using StripLine = std::array<StripCell, kTextCols>;

class Strip {
 public:
  Strip();

  // Row `row` (1..kStripRows) shows `line`; only the cells that differ from
  // what the row showed are drawn, and only their rows of pixels are marked
  // as changed. A row out of range does nothing.
  void setLine(int row, const StripLine& line);
  const StripLine& line(int row) const { return lines_[static_cast<size_t>(row - 1)]; }

  // 640 x kStripHeight colour indices, row by row.
  const uint8_t* pixels() const { return pixels_.data(); }
  uint8_t at(int x, int y) const { return pixels_[static_cast<size_t>(y) * kScreenWidth + x]; }

  // The rows of pixels changed since a back end last took them (see
  // Screen::takeChangedRows); a new strip is shown whole.
  bool changed() const { return !changed_.empty(); }
  Screen::RowRange takeChangedRows() const;

 private:
  void drawCell(int row, int col, const StripCell& cell);

  std::vector<uint8_t> pixels_;
  std::array<StripLine, kStripRows> lines_{};
  mutable Screen::RowRange changed_{0, kStripHeight - 1};
};

// Builds a strip line: text from column `col` on, in one colour, cut at
// column 80.
void putText(StripLine& line, int col, const std::string& text, uint8_t colour);

// What a back end asks for the strip as it presents a frame: the strip
// brought up to date with the program's state at that moment.
class StripSource {
 public:
  virtual const Strip& stripNow() = 0;

 protected:
  ~StripSource() = default;
};

}  // namespace platform
