// Converting changed rows of the frame to RGBA and handing them to the canvas.
#include "platform/web/canvas_presenter.h"

#include <cstring>
#include <utility>

namespace platform::web {

namespace {

constexpr int kMergeGap = kCellHeight;  // changed rows this close are copied as one block

}  // namespace

CanvasPresenter::CanvasPresenter(ShowRows showRows)
    : showRows_(std::move(showRows)),
      shown_(kScreenWidth * kScreenHeight, 0), rgba_(static_cast<size_t>(kScreenWidth) * kScreenHeight * 4, 0) {}

void CanvasPresenter::presentIfChanged() {
  if (screen_ == nullptr) return;
  const uint8_t* now = screen_->pixels();
  if (stale_ || screen_->palette() != shownPalette_) {
    shownPalette_ = screen_->palette();
    for (size_t i = 0; i < colours_.size(); ++i) {
      const Rgb c = egaColour(shownPalette_[i]);
      colours_[i] = {c.r, c.g, c.b, 255};
    }
    std::memcpy(shown_.data(), now, shown_.size());
    convertRows(0, kScreenHeight - 1);
    showRows_(rgba_.data(), 0, kScreenHeight - 1);
    stale_ = false;
    return;
  }
  int blockStart = -1, blockEnd = -1;
  auto flush = [&] {
    if (blockStart < 0) return;
    convertRows(blockStart, blockEnd);
    showRows_(rgba_.data(), blockStart, blockEnd);
    blockStart = -1;
  };
  for (int y = 0; y < kScreenHeight; ++y) {
    const size_t row = static_cast<size_t>(y) * kScreenWidth;
    if (std::memcmp(now + row, shown_.data() + row, kScreenWidth) == 0) continue;
    std::memcpy(shown_.data() + row, now + row, kScreenWidth);
    if (blockStart >= 0 && y - blockEnd > kMergeGap) flush();
    if (blockStart < 0) blockStart = y;
    blockEnd = y;
  }
  flush();
}

// Rows y1..y2 of the canvas picture from the shown colour indices.
void CanvasPresenter::convertRows(int y1, int y2) {
  const size_t first = static_cast<size_t>(y1) * kScreenWidth;
  const size_t last = static_cast<size_t>(y2 + 1) * kScreenWidth;
  uint8_t* out = rgba_.data() + first * 4;
  for (size_t i = first; i < last; ++i, out += 4) std::memcpy(out, colours_[shown_[i] & 15].data(), 4);
}

}  // namespace platform::web
