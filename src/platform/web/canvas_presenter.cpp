// Converting the rows the screen and the strip marked as changed to RGBA and
// handing them to the canvas.
#include "platform/web/canvas_presenter.h"

#include <cstring>
#include <utility>

namespace platform::web {

CanvasPresenter::CanvasPresenter(ShowRows showRows)
    : showRows_(std::move(showRows)), rgba_(static_cast<size_t>(kScreenWidth) * kFrameHeight * 4, 0) {}

void CanvasPresenter::presentIfChanged() {
  if (screen_ == nullptr) return;
  const Strip* strip = stripSource_ != nullptr ? &stripSource_->stripNow() : nullptr;
  // Taken at every showing, a whole one too, so that rows marked before it
  // are not shown again after it.
  const Screen::RowRange rows = screen_->takeChangedRows();
  const Screen::RowRange stripRows = strip != nullptr ? strip->takeChangedRows() : Screen::RowRange{};
  if (stale_ || screen_->palette() != shownPalette_) {
    shownPalette_ = screen_->palette();
    for (size_t i = 0; i < colours_.size(); ++i) {
      const Rgb c = egaColour(shownPalette_[i]);
      colours_[i] = {c.r, c.g, c.b, 255};
    }
    convert(screen_->pixels(), 0, kScreenHeight - 1, 0);
    if (strip != nullptr) convert(strip->pixels(), 0, kStripHeight - 1, kScreenHeight);
    show(0, frameRows() - 1);
    stale_ = false;
    return;
  }
  if (!rows.empty()) {
    convert(screen_->pixels(), rows.top, rows.bottom, rows.top);
    show(rows.top, rows.bottom);
  }
  if (!stripRows.empty() && strip != nullptr) {
    convert(strip->pixels(), stripRows.top, stripRows.bottom, kScreenHeight + stripRows.top);
    show(kScreenHeight + stripRows.top, kScreenHeight + stripRows.bottom);
  }
}

void CanvasPresenter::convert(const uint8_t* pixels, int y1, int y2, int at) {
  const size_t count = static_cast<size_t>(y2 - y1 + 1) * kScreenWidth;
  const uint8_t* from = pixels + static_cast<size_t>(y1) * kScreenWidth;
  uint8_t* out = rgba_.data() + static_cast<size_t>(at) * kScreenWidth * 4;
  for (size_t i = 0; i < count; ++i, out += 4) std::memcpy(out, colours_[from[i] & 15].data(), 4);
}

}  // namespace platform::web
