// Showing the frame buffer on the page's 640 x 350 canvas through the
// palette. Only the rows the screen marked as changed since the last showing
// are converted and copied, and nothing is compared, so a blinking caret
// costs next to nothing and an unchanged screen nothing at all; the page
// stretches the canvas to the 4:3 shape.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/screen.h"

namespace platform::web {

class CanvasPresenter {
 public:
  // Copies rows y1..y2 of the 640 x 350 RGBA picture at `rgba` to the canvas.
  // The page's call is handed in, so that the presenter is plain C++ and its
  // pictures can be checked without a browser.
  using ShowRows = std::function<void(const uint8_t* rgba, int y1, int y2)>;

  explicit CanvasPresenter(ShowRows showRows);

  void attach(const Screen& screen) {
    screen_ = &screen;
    stale_ = true;
  }

  // Shows the rows the screen marked as changed since they were last shown
  // (taking them from the screen), or everything after an attach or a
  // palette change; does nothing otherwise.
  void presentIfChanged();

 private:
  void convertAndShow(int y1, int y2);

  ShowRows showRows_;
  const Screen* screen_ = nullptr;
  std::vector<uint8_t> rgba_;  // the canvas picture, 4 bytes a pixel
  std::array<uint8_t, 16> shownPalette_{};
  std::array<std::array<uint8_t, 4>, 16> colours_{};
  bool stale_ = true;
};

}  // namespace platform::web
