// Converting the rows the screen marked as changed to RGBA and handing them
// to the canvas.
#include "platform/web/canvas_presenter.h"

#include <cstring>
#include <utility>

namespace platform::web {

CanvasPresenter::CanvasPresenter(ShowRows showRows)
    : showRows_(std::move(showRows)), rgba_(static_cast<size_t>(kScreenWidth) * kScreenHeight * 4, 0) {}

void CanvasPresenter::presentIfChanged() {
  if (screen_ == nullptr) return;
  // Taken at every showing, a whole one too, so that rows marked before it
  // are not shown again after it.
  const Screen::RowRange rows = screen_->takeChangedRows();
  if (stale_ || screen_->palette() != shownPalette_) {
    shownPalette_ = screen_->palette();
    for (size_t i = 0; i < colours_.size(); ++i) {
      const Rgb c = egaColour(shownPalette_[i]);
      colours_[i] = {c.r, c.g, c.b, 255};
    }
    convertAndShow(0, kScreenHeight - 1);
    stale_ = false;
  } else if (!rows.empty()) {
    convertAndShow(rows.top, rows.bottom);
  }
}

// Rows y1..y2 of the canvas picture from the screen's colour indices, handed
// to the canvas.
void CanvasPresenter::convertAndShow(int y1, int y2) {
  const size_t first = static_cast<size_t>(y1) * kScreenWidth;
  const size_t last = static_cast<size_t>(y2 + 1) * kScreenWidth;
  const uint8_t* frame = screen_->pixels();
  uint8_t* out = rgba_.data() + first * 4;
  for (size_t i = first; i < last; ++i, out += 4) std::memcpy(out, colours_[frame[i] & 15].data(), 4);
  showRows_(rgba_.data(), y1, y2);
}

}  // namespace platform::web
