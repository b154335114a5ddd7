// Showing the frame buffers on the page's canvas through the screen's
// palette: the 640 x 350 screen, and the strip's rows below it when there is
// a strip. Only the rows the screen and the strip marked as changed since
// the last showing are converted and copied, and nothing is compared, so a
// blinking caret costs next to nothing and an unchanged screen nothing at
// all; the page stretches the canvas so that the screen keeps its 4:3 shape.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/screen.h"
#include "platform/strip.h"

namespace platform::web {

class CanvasPresenter {
 public:
  // Copies rows y1..y2 of the RGBA picture at `rgba`, 640 pixels wide and
  // `rows` high (the screen's rows, then the strip's), to the canvas, which
  // takes that height first when it has another. The page's call is handed
  // in, so that the presenter is plain C++ and its pictures can be checked
  // without a browser.
  using ShowRows = std::function<void(const uint8_t* rgba, int y1, int y2, int rows)>;

  explicit CanvasPresenter(ShowRows showRows);

  void attach(const Screen& screen) {
    screen_ = &screen;
    stale_ = true;
  }

  // The strip shown below the screen, asked for at every showing; nothing
  // for none. The next showing is a whole one.
  void attachStrip(StripSource* source) {
    stripSource_ = source;
    stale_ = true;
  }

  // The rows of the picture: the screen's, and the strip's when there is one.
  int frameRows() const { return stripSource_ != nullptr ? kFrameHeight : kScreenHeight; }

  // Shows the rows the screen and the strip (brought up to date) marked as
  // changed since they were last shown (taking them), or everything after an
  // attach or a palette change; does nothing otherwise.
  void presentIfChanged();

 private:
  // Rows y1..y2 of `pixels` (640 colour indices a row) converted into the
  // picture from row `at` on.
  void convert(const uint8_t* pixels, int y1, int y2, int at);
  void show(int y1, int y2) { showRows_(rgba_.data(), y1, y2, frameRows()); }

  ShowRows showRows_;
  const Screen* screen_ = nullptr;
  StripSource* stripSource_ = nullptr;
  std::vector<uint8_t> rgba_;  // the canvas picture, 4 bytes a pixel, room for the strip's rows
  std::array<uint8_t, 16> shownPalette_{};
  std::array<std::array<uint8_t, 4>, 16> colours_{};
  bool stale_ = true;
};

}  // namespace platform::web
