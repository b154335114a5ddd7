// The strip's frame: text cells drawn with the screen's font.
#include "platform/strip.h"

#include "platform/font.h"

namespace platform {

Strip::Strip() : pixels_(static_cast<size_t>(kScreenWidth) * kStripHeight, 0) {}

Screen::RowRange Strip::takeChangedRows() const {
  const Screen::RowRange rows = changed_;
  changed_ = Screen::RowRange{kStripHeight, -1};
  return rows;
}

void Strip::drawCell(int row, int col, const StripCell& cell) {
  const int x0 = (col - 1) * kCellWidth, y0 = (row - 1) * kCellHeight;
  const auto& glyph = kFont[static_cast<uint8_t>(cell.code)];
  for (int r = 0; r < kCellHeight; ++r) {
    uint8_t* dst = &pixels_[static_cast<size_t>(y0 + r) * kScreenWidth + x0];
    for (int c = 0; c < kCellWidth; ++c) dst[c] = (glyph[r] & (0x80 >> c)) ? (cell.colour & 15) : 0;
  }
  if (y0 < changed_.top) changed_.top = y0;
  if (y0 + kCellHeight - 1 > changed_.bottom) changed_.bottom = y0 + kCellHeight - 1;
}

void Strip::setLine(int row, const StripLine& line) {
  if (row < 1 || row > kStripRows) return;
  StripLine& shown = lines_[static_cast<size_t>(row - 1)];
  for (int col = 1; col <= kTextCols; ++col) {
    const StripCell& cell = line[static_cast<size_t>(col - 1)];
    if (cell == shown[static_cast<size_t>(col - 1)]) continue;
    shown[static_cast<size_t>(col - 1)] = cell;
    drawCell(row, col, cell);
  }
}

void putText(StripLine& line, int col, const std::string& text, uint8_t colour) {
  for (const char ch : text) {
    if (col < 1 || col > kTextCols) return;
    line[static_cast<size_t>(col - 1)] = StripCell{ch, colour};
    ++col;
  }
}

}  // namespace platform
