// The window's picture as the presenter draws it, on SDL's display-less
// video driver: what a showing of a few changed pixels leaves in the window
// is what drawing the whole window anew gives, and the pixels beside a
// change are not drawn again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/sdl/frame_presenter.h"

namespace {

using platform::Screen;
using platform::sdl::FramePresenter;
using platform::sdl::WindowPtr;

class FramePresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_Quit(); }

  // A presenter of `screen` in a window of the given size, shown once, and
  // the window's surface it draws on.
  struct Shown {
    std::unique_ptr<FramePresenter> presenter;
    SDL_Surface* surface = nullptr;
  };
  static Shown shown(const Screen& screen, int width, int height) {
    WindowPtr window(SDL_CreateWindow("test", 0, 0, width, height, 0));
    EXPECT_TRUE(window) << SDL_GetError();
    if (!window) return {};
    SDL_Window* raw = window.get();
    Shown s{std::make_unique<FramePresenter>(std::move(window)), nullptr};
    s.presenter->attach(screen);
    s.presenter->present();
    s.surface = SDL_GetWindowSurface(raw);
    EXPECT_NE(s.surface, nullptr);
    EXPECT_EQ(s.surface != nullptr ? s.surface->format->BytesPerPixel : 0, 4);
    return s;
  }

  static std::vector<uint32_t> pixelsOf(const SDL_Surface* s) {
    std::vector<uint32_t> out(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
      std::memcpy(out.data() + static_cast<size_t>(y) * s->w, static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                  static_cast<size_t>(s->w) * 4);
    return out;
  }

  static uint32_t& pixelAt(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
  }
};

// A screen with something in every part: a frame, lines at odd slopes, text.
void drawSomething(Screen& screen) {
  screen.rect(0, 0, 471, 349, 14);
  for (int i = 0; i < 12; ++i) screen.line(3 * i, 5 + 7 * i, 460 - 11 * i, 340 - 3 * i, 1 + i % 15);
  screen.fillBox(480, 20, 630, 60, 4);
  for (int x = 472; x < 640; x += 3) screen.setPixel(x, 100 + x % 37, 15);
}

// Each change is shown by itself, then the window is drawn whole: both give
// the same window, at sizes where the frame pixels cover whole window pixels
// and where they are blended at their edges, larger and smaller than the
// frame.
TEST_F(FramePresenterTest, ShowingTheChangesGivesTheWindowADrawingAnewGives) {
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{640, 480}, Size{1000, 900}, Size{1280, 960}, Size{500, 400}, Size{1920, 700}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    Screen screen;
    drawSomething(screen);
    const Shown s = shown(screen, size.width, size.height);
    ASSERT_TRUE(s.surface);
    FramePresenter* presenter = s.presenter.get();
    struct Change {
      int x1, y1, x2, y2, colour;
    };
    // One pixel; a short line in the panel; two far-apart spots in one
    // showing; a block on the screen's edges.
    const std::vector<std::vector<Change>> showings = {
        {{500, 181, 500, 181, 12}},
        {{480, 168, 540, 168, 15}, {480, 172, 520, 175, 2}},
        {{1, 2, 1, 2, 9}, {639, 349, 639, 349, 13}},
        {{0, 300, 5, 349, 3}, {630, 0, 639, 3, 6}},
        {{600, 170, 610, 180, 0}},
    };
    for (const auto& changes : showings) {
      for (const Change& c : changes) screen.fillBox(c.x1, c.y1, c.x2, c.y2, c.colour);
      ASSERT_TRUE(presenter->hasChanges());
      presenter->present();
    }
    EXPECT_FALSE(presenter->hasChanges());
    const std::vector<uint32_t> afterChanges = pixelsOf(s.surface);
    presenter->invalidate();
    presenter->present();
    const std::vector<uint32_t> anew = pixelsOf(s.surface);
    ASSERT_EQ(afterChanges.size(), anew.size());
    size_t differing = 0;
    for (size_t i = 0; i < anew.size(); ++i) differing += afterChanges[i] != anew[i];
    EXPECT_EQ(differing, 0u);
  }
}

// A pixel changed in the panel redraws the window pixels around it, not the
// breadth of its rows: a mark put in the window on the same row, at the
// chart's side, stays; a rewritten pixel that did not change is not drawn
// either.
TEST_F(FramePresenterTest, AChangedPixelRedrawsItsNeighbourhoodOnly) {
  Screen screen;
  drawSomething(screen);
  const Shown s = shown(screen, 1280, 960);
  ASSERT_TRUE(s.surface);
  FramePresenter* presenter = s.presenter.get();
  SDL_Surface* surface = s.surface;
  // The frame is shown 2 x 2.74: frame pixel (x, y) lies near window pixel
  // (2x, 2.74y).
  constexpr uint32_t kMark = 0x00123456;
  pixelAt(surface, 2 * 100, 480) = kMark;   // beside frame pixel (100, 175): the chart
  pixelAt(surface, 2 * 560, 480) = kMark;   // beside frame pixel (560, 175): the panel
  screen.setPixel(600, 175, 12);            // the change, in the panel
  screen.setPixel(300, 175, screen.getPixel(300, 175));  // the same colour again: no change
  pixelAt(surface, 2 * 300, 480) = kMark;
  presenter->present();
  EXPECT_EQ(pixelAt(surface, 2 * 100, 480), kMark);
  EXPECT_EQ(pixelAt(surface, 2 * 560, 480), kMark);
  EXPECT_EQ(pixelAt(surface, 2 * 300, 480), kMark);
  // The changed pixel itself is shown in its new colour.
  const platform::Rgb red = platform::egaColour(screen.palette()[12]);
  const uint32_t shownColour = pixelAt(surface, 2 * 600, 480);
  EXPECT_EQ(shownColour, SDL_MapRGB(surface->format, red.r, red.g, red.b));
}

}  // namespace
