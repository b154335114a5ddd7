// Drawing in absolute screen pixels for a while, whatever the viewport.
#pragma once

#include "platform/screen.h"

namespace output {

// Draws in absolute screen pixels for its lifetime, then gives the viewport
// back as it was.
class WholeScreenViewport {
 public:
  explicit WholeScreenViewport(platform::Screen& screen)
      : screen_(screen),
        x1_(screen.viewportX1()),
        y1_(screen.viewportY1()),
        x2_(screen.viewportX2()),
        y2_(screen.viewportY2()),
        relative_(screen.viewportRelative()) {
    screen_.setViewportWholeScreen();
  }
  ~WholeScreenViewport() { screen_.setViewport(x1_, y1_, x2_, y2_, relative_); }
  WholeScreenViewport(const WholeScreenViewport&) = delete;
  WholeScreenViewport& operator=(const WholeScreenViewport&) = delete;

 private:
  platform::Screen& screen_;
  int x1_, y1_, x2_, y2_;
  bool relative_;
};

}  // namespace output
