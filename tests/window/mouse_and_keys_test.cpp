// The window's edge: where its picture lies, which picture pixel a mouse
// press or a wheel turn falls on, the key texts of the mouse and of the
// extension keys, and their order in the key queue. None of it needs a
// display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/mouse.h"
#include "platform/sdl/frame_presenter.h"
#include "platform/sdl/key_mapping.h"
#include "platform/sdl/key_queue.h"
#include "platform/strip.h"
#include "support/key_queue_checks.h"

namespace {

using platform::kFrameHeight;
using platform::kScreenHeight;
using platform::MouseEvent;
using platform::sdl::PictureArea;

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

std::string describe(const SDL_Rect& r) {
  return std::to_string(r.w) + "x" + std::to_string(r.h) + "+" + std::to_string(r.x) + "+" + std::to_string(r.y);
}

// The screen alone keeps its 4:3 picture; with the strip's 112 rows the
// picture is 640 : 462 * 480 / 350, letterboxed either way.
TEST(WindowPicture, KeepsTheScreensFourByThreeStretchForTheStripToo) {
  struct Case {
    int width, height, rows;
    SDL_Rect expected;
  };
  const std::vector<Case> cases = {
      {640, 480, kScreenHeight, {0, 0, 640, 480}},    {800, 480, kScreenHeight, {80, 0, 640, 480}},
      {640, 600, kScreenHeight, {0, 60, 640, 480}},   {640, 634, kFrameHeight, {0, 0, 640, 633}},
      {1280, 960, kFrameHeight, {155, 0, 969, 960}},  {1000, 2000, kFrameHeight, {0, 505, 1000, 990}},
      {640, 480, kFrameHeight, {78, 0, 484, 480}},
  };
  for (const Case& c : cases) {
    const SDL_Rect got = platform::sdl::pictureRect(c.width, c.height, c.rows);
    EXPECT_TRUE(sameRect(got, c.expected)) << c.width << "x" << c.height << " for " << c.rows << " rows: "
                                           << describe(got);
    // The screen's rows are stretched alike with and without the strip.
    const double screenRows = static_cast<double>(got.h) * kScreenHeight / c.rows;
    EXPECT_NEAR(screenRows / got.w, 480.0 / 640.0, 2.0 / got.w) << c.width << "x" << c.height;
  }
}

// Every window pixel of the picture falls on one of the frame pixels it
// shows (the presenter blends at most two), the picture's edges on the
// frame's first and last pixels, and a point beside it on none.
TEST(WindowPicture, APointFallsOnThePixelThePresenterShowsThere) {
  for (const PictureArea area : {PictureArea{{80, 0, 640, 480}, kScreenHeight}, PictureArea{{3, 7, 1000, 960}, kFrameHeight},
                                 PictureArea{{0, 0, 500, 480}, kFrameHeight}}) {
    const platform::sdl::AxisScale across = platform::sdl::scaleAxis(640, area.rect.w);
    const platform::sdl::AxisScale down = platform::sdl::scaleAxis(area.frameRows, area.rect.h);
    const auto shows = [](const platform::sdl::AxisScale& axis, int o, int pixel) {
      const int from = axis.source[static_cast<size_t>(o)];
      return pixel == from || (axis.weight[static_cast<size_t>(o)] > 0 && pixel == from + 1);
    };
    for (int o = 0; o < area.rect.w; ++o) {
      const std::optional<SDL_Point> p = platform::sdl::framePixelAt(area, area.rect.x + o, area.rect.y);
      ASSERT_TRUE(p.has_value());
      EXPECT_TRUE(shows(across, o, p->x)) << "column " << o << " of " << area.rect.w << " fell on " << p->x;
    }
    for (int o = 0; o < area.rect.h; ++o) {
      const std::optional<SDL_Point> p = platform::sdl::framePixelAt(area, area.rect.x, area.rect.y + o);
      ASSERT_TRUE(p.has_value());
      EXPECT_TRUE(shows(down, o, p->y)) << "row " << o << " of " << area.rect.h << " fell on " << p->y;
    }
    const SDL_Rect& r = area.rect;
    const std::optional<SDL_Point> last = platform::sdl::framePixelAt(area, r.x + r.w - 1, r.y + r.h - 1);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->x, 639);
    EXPECT_EQ(last->y, area.frameRows - 1);
    for (const SDL_Point outside : {SDL_Point{r.x - 1, r.y}, SDL_Point{r.x, r.y - 1}, SDL_Point{r.x + r.w, r.y},
                                    SDL_Point{r.x, r.y + r.h}})
      EXPECT_FALSE(platform::sdl::framePixelAt(area, outside.x, outside.y).has_value())
          << outside.x << "," << outside.y << " beside " << describe(r);
  }
}

// The mouse's key texts: left and right presses, the wheel both ways and
// flipped, with and without shift, on the screen and on the strip; other
// buttons, sideways turns and presses beside the picture give none.
TEST(WindowMouse, PressesAndWheelTurnsBecomeMouseKeyTexts) {
  const PictureArea area{{80, 0, 640, kFrameHeight}, kFrameHeight};  // one window pixel a frame pixel
  struct Case {
    std::string name;
    std::string text;
    std::optional<MouseEvent> expected;
  };
  const auto wheel = [&](int steps, Uint32 direction, int x, int y, Uint16 mods) {
    return platform::sdl::keyTextOfWheel(steps, direction, x, y, area, mods);
  };
  const auto press = [&](Uint8 button, int x, int y, Uint16 mods) {
    return platform::sdl::keyTextOfButton(button, x, y, area, mods);
  };
  using Kind = MouseEvent::Kind;
  const std::vector<Case> cases = {
      {"left press", press(SDL_BUTTON_LEFT, 80 + 236, 175, KMOD_NONE), MouseEvent{Kind::Left, 236, 175, 0, false}},
      {"right press with shift", press(SDL_BUTTON_RIGHT, 80 + 639, 0, KMOD_LSHIFT),
       MouseEvent{Kind::Right, 639, 0, 0, true}},
      {"left press on the strip", press(SDL_BUTTON_LEFT, 80, kFrameHeight - 1, KMOD_NONE),
       MouseEvent{Kind::Left, 0, kFrameHeight - 1, 0, false}},
      {"middle press", press(SDL_BUTTON_MIDDLE, 300, 200, KMOD_NONE), std::nullopt},
      {"press on the bar", press(SDL_BUTTON_LEFT, 79, 200, KMOD_NONE), std::nullopt},
      {"wheel away", wheel(1, SDL_MOUSEWHEEL_NORMAL, 80 + 472, 175, KMOD_NONE),
       MouseEvent{Kind::Wheel, 472, 175, 1, false}},
      {"wheel towards with shift", wheel(-2, SDL_MOUSEWHEEL_NORMAL, 80 + 472, 175, KMOD_RSHIFT),
       MouseEvent{Kind::Wheel, 472, 175, -2, true}},
      {"flipped wheel away", wheel(-1, SDL_MOUSEWHEEL_FLIPPED, 80 + 472, 175, KMOD_NONE),
       MouseEvent{Kind::Wheel, 472, 175, 1, false}},
      {"sideways turn", wheel(0, SDL_MOUSEWHEEL_NORMAL, 300, 200, KMOD_NONE), std::nullopt},
      {"wheel beside the picture", wheel(1, SDL_MOUSEWHEEL_NORMAL, 720, 200, KMOD_NONE), std::nullopt},
  };
  for (const Case& c : cases) {
    if (!c.expected) {
      EXPECT_EQ(c.text, "") << c.name;
      continue;
    }
    const std::optional<MouseEvent> got = platform::keys::mouseEventOf(c.text);
    ASSERT_TRUE(got.has_value()) << c.name;
    EXPECT_EQ(got->kind, c.expected->kind) << c.name;
    EXPECT_EQ(got->x, c.expected->x) << c.name;
    EXPECT_EQ(got->y, c.expected->y) << c.name;
    EXPECT_EQ(got->notches, c.expected->notches) << c.name;
    EXPECT_EQ(got->shift, c.expected->shift) << c.name;
  }
}

TEST(WindowKeys, TheExtensionKeysHaveTheirKeyTexts) {
  namespace keys = platform::keys;
  struct Case {
    SDL_Keycode key;
    Uint16 mods;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {SDLK_z, KMOD_LCTRL, std::string(1, keys::kCtrlZ)},   {SDLK_y, KMOD_RCTRL, std::string(1, keys::kCtrlY)},
      {SDLK_z, KMOD_NONE, ""},                               {SDLK_y, KMOD_SHIFT, ""},
      {SDLK_DELETE, KMOD_NONE, keys::extended(keys::kScanDelete)},
      {SDLK_KP_PERIOD, KMOD_NONE, keys::extended(keys::kScanDelete)},
      {SDLK_KP_PERIOD, KMOD_NUM, ""},
      {SDLK_F12, KMOD_NONE, keys::extended(keys::kScanF12)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::sdl::keyTextOfPress(c.key, c.mods), c.expected) << SDL_GetKeyName(c.key) << " mods " << c.mods;
}

SDL_KeyboardEvent keyDown(SDL_Keycode key, SDL_Scancode scancode) {
  SDL_KeyboardEvent e{};
  e.type = SDL_KEYDOWN;
  e.state = SDL_PRESSED;
  e.keysym.sym = key;
  e.keysym.scancode = scancode;
  return e;
}

// A click while a key is held (the program's repeat running) comes after the
// keys before it and is never repeated; nor is it dropped when the queue is
// too full for repeats.
TEST(WindowMouse, ClicksQueueInOrderWithKeysAndNeverRepeat) {
  const std::string up = platform::keys::extended(platform::keys::kScanUp);
  const std::string click = platform::keys::mouse(MouseEvent{MouseEvent::Kind::Left, 10, 20, 0, false});
  platform::sdl::KeyQueue queue;
  queue.setRepeatCode(0);  // 30 a second after 250 ms
  queue.keyDown(keyDown(SDLK_UP, SDL_SCANCODE_UP), 0);
  testing_support::expectClickQueuedOnceAfterHeldKey(queue, up, click);

  platform::sdl::KeyQueue full;
  for (int i = 0; i < 20; ++i) full.keyDown(keyDown(SDLK_UP, SDL_SCANCODE_UP), i);
  full.mouse(click);
  full.mouse("");  // a press outside the picture: nothing
  std::string last;
  int count = 0;
  while (!full.empty()) {
    last = full.pop();
    ++count;
  }
  EXPECT_EQ(count, 21);
  EXPECT_EQ(last, click);
}

}  // namespace
