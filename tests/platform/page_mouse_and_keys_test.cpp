// The page's edge: which picture pixel a press or a wheel turn on the
// stretched canvas falls on, the wheel's deltas as notches in every unit a
// browser reports, the key texts of the extension keys, and the mouse's
// place in the key queue.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/mouse.h"
#include "platform/strip.h"
#include "platform/web/key_mapping.h"
#include "platform/web/key_queue.h"
#include "support/key_queue_checks.h"

namespace {

using platform::kFrameHeight;
using platform::kScreenHeight;
using platform::MouseEvent;
using platform::web::PageMouse;

PageMouse press(int button, double x, double y, double width, double height, bool shift = false) {
  PageMouse m;
  m.button = button;
  m.x = x;
  m.y = y;
  m.width = width;
  m.height = height;
  m.shift = shift;
  return m;
}

PageMouse wheel(double deltaY, int deltaMode = 0, double deltaX = 0, bool shift = false) {
  PageMouse m = press(0, 500, 200, 1000, 1000, shift);
  m.kind = PageMouse::Kind::Wheel;
  m.deltaX = deltaX;
  m.deltaY = deltaY;
  m.deltaMode = deltaMode;
  return m;
}

// A canvas of 1000 x 1000 CSS pixels showing 640 x rows picture pixels.
TEST(PageMouse, PressesFallOnThePicturePixelUnderThem) {
  struct Case {
    std::string name;
    PageMouse mouse;
    int rows;
    std::optional<MouseEvent> expected;
  };
  using Kind = MouseEvent::Kind;
  const std::vector<Case> cases = {
      {"left at the corner", press(0, 0, 0, 1000, 1000), kFrameHeight, MouseEvent{Kind::Left, 0, 0, 0, false}},
      {"left at the far corner", press(0, 999.9, 999.9, 1000, 1000), kFrameHeight,
       MouseEvent{Kind::Left, 639, kFrameHeight - 1, 0, false}},
      {"right with shift in the middle", press(2, 500, 500, 1000, 1000, true), kFrameHeight,
       MouseEvent{Kind::Right, 320, kFrameHeight / 2, 0, true}},
      {"on the strip", press(0, 10, 800, 1000, 1000), kFrameHeight,
       MouseEvent{Kind::Left, 6, static_cast<int>(0.8 * kFrameHeight), 0, false}},
      {"the screen alone", press(0, 10, 800, 1000, 1000), kScreenHeight, MouseEvent{Kind::Left, 6, 280, 0, false}},
      {"the middle button", press(1, 500, 500, 1000, 1000), kFrameHeight, std::nullopt},
      {"left of the canvas", press(0, -0.5, 500, 1000, 1000), kFrameHeight, std::nullopt},
      {"below the canvas", press(0, 500, 1000, 1000, 1000), kFrameHeight, std::nullopt},
      {"a canvas of no size", press(0, 0, 0, 0, 0), kFrameHeight, std::nullopt},
  };
  for (const Case& c : cases) {
    platform::web::WheelNotches notches;
    const std::string text = platform::web::keyTextOfPageMouse(c.mouse, c.rows, notches);
    if (!c.expected) {
      EXPECT_EQ(text, "") << c.name;
      continue;
    }
    const std::optional<MouseEvent> got = platform::keys::mouseEventOf(text);
    ASSERT_TRUE(got.has_value()) << c.name;
    EXPECT_EQ(got->kind, c.expected->kind) << c.name;
    EXPECT_EQ(got->x, c.expected->x) << c.name;
    EXPECT_EQ(got->y, c.expected->y) << c.name;
    EXPECT_EQ(got->shift, c.expected->shift) << c.name;
  }
}

// Each sequence of wheel events, in order, and the notches each gives
// (0: no key text); away from the user is positive, the browser's deltaY
// negative.
TEST(PageMouse, WheelStepsAreNotchesWhateverTheirUnit) {
  struct Case {
    std::string name;
    std::vector<PageMouse> events;
    std::vector<int> notches;
  };
  const std::vector<Case> cases = {
      {"a step of 100 pixels each way", {wheel(-100), wheel(100)}, {1, -1}},
      {"steps of 53 and 120 pixels", {wheel(-53), wheel(120)}, {1, -1}},
      {"coalesced steps", {wheel(-300), wheel(200, 0)}, {3, -2}},
      {"steps in lines", {wheel(-3, 1), wheel(6, 1)}, {1, -2}},
      {"a step in pages", {wheel(1, 2)}, {-1}},
      {"shift turned sideways", {wheel(0, 0, -100, true)}, {1}},
      {"sideways without shift", {wheel(0, 0, -100, false)}, {0}},
      {"a touchpad's small deltas", {wheel(-10), wheel(-10), wheel(-10), wheel(-10), wheel(-10), wheel(-10)},
       {0, 0, 0, 0, 1, 0}},
      {"small deltas that turn back", {wheel(-40), wheel(20), wheel(-40)}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    platform::web::WheelNotches notches;
    ASSERT_EQ(c.events.size(), c.notches.size()) << c.name;
    for (size_t i = 0; i < c.events.size(); ++i) {
      const std::string text = platform::web::keyTextOfPageMouse(c.events[i], kFrameHeight, notches);
      const std::optional<MouseEvent> got = platform::keys::mouseEventOf(text);
      EXPECT_EQ(got ? got->notches : 0, c.notches[i]) << c.name << ", event " << i;
      if (got) {
        EXPECT_EQ(got->kind, MouseEvent::Kind::Wheel) << c.name;
        EXPECT_EQ(got->x, 320) << c.name;
        EXPECT_EQ(got->y, static_cast<int>(0.2 * kFrameHeight)) << c.name;
      }
    }
  }
}

TEST(PageKeys, TheExtensionKeysHaveTheirKeyTexts) {
  namespace keys = platform::keys;
  struct Case {
    std::string key;
    bool ctrl;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"z", true, std::string(1, keys::kCtrlZ)},  {"Z", true, std::string(1, keys::kCtrlZ)},
      {"y", true, std::string(1, keys::kCtrlY)},  {"Delete", false, keys::extended(keys::kScanDelete)},
      {"F12", false, keys::extended(keys::kScanF12)}, {"z", false, "z"},
  };
  for (const Case& c : cases) {
    const char32_t typed = c.key.size() == 1 ? static_cast<char32_t>(c.key[0]) : 0;
    EXPECT_EQ(platform::web::keyTextOfBrowserKey(c.key, typed, c.ctrl, false), c.expected) << c.key;
  }
}

// A press while a key repeats comes after the keys before it, once.
TEST(PageMouse, PressesQueueInOrderWithKeysAndNeverRepeat) {
  const std::string up = platform::keys::extended(platform::keys::kScanUp);
  const std::string click = platform::keys::mouse(MouseEvent{MouseEvent::Kind::Left, 10, 20, 0, false});
  platform::web::KeyQueue queue;
  queue.setRepeatCode(0);
  queue.keyDown("ArrowUp", up, false, 0);
  testing_support::expectClickQueuedOnceAfterHeldKey(queue, up, click);
}

}  // namespace
