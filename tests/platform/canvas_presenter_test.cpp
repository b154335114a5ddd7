// The page's presenter: after every showing the canvas holds exactly the
// screen as its palette colours it, whatever changed since the last showing.
#include "platform/web/canvas_presenter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace {

using platform::kScreenHeight;
using platform::kScreenWidth;
using platform::Screen;

// The page's canvas: the rows handed to it, copied as the page copies them.
struct FakeCanvas {
  std::vector<uint8_t> rgba = std::vector<uint8_t>(static_cast<size_t>(kScreenWidth) * kScreenHeight * 4, 0);
  int showings = 0;

  platform::web::CanvasPresenter::ShowRows showRows() {
    return [this](const uint8_t* picture, int y1, int y2) {
      ASSERT_LE(0, y1);
      ASSERT_LE(y1, y2);
      ASSERT_LT(y2, kScreenHeight);
      const size_t first = static_cast<size_t>(y1) * kScreenWidth * 4;
      const size_t size = static_cast<size_t>(y2 - y1 + 1) * kScreenWidth * 4;
      std::memcpy(rgba.data() + first, picture + first, size);
      ++showings;
    };
  }
};

// Where the canvas differs from the screen's pixels through its palette
// (worked out here pixel by pixel), or "" when it shows the screen exactly.
std::string differenceFromScreen(const FakeCanvas& canvas, const Screen& screen) {
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const platform::Rgb c = platform::egaColour(screen.palette()[screen.at(x, y) & 15]);
      const uint8_t* shown = &canvas.rgba[(static_cast<size_t>(y) * kScreenWidth + x) * 4];
      if (shown[0] != c.r || shown[1] != c.g || shown[2] != c.b || shown[3] != 255)
        return "pixel " + std::to_string(x) + "," + std::to_string(y);
    }
  return "";
}

TEST(CanvasPresenter, ShowsTheWholeScreenFirstAndThenNothingUntilItChanges) {
  Screen screen;
  screen.fillBox(10, 10, 100, 40, 12);
  FakeCanvas canvas;
  platform::web::CanvasPresenter presenter(canvas.showRows());
  presenter.presentIfChanged();  // nothing attached: nothing shown
  EXPECT_EQ(canvas.showings, 0);
  presenter.attach(screen);
  presenter.presentIfChanged();
  EXPECT_EQ(differenceFromScreen(canvas, screen), "");
  const int showings = canvas.showings;
  presenter.presentIfChanged();
  EXPECT_EQ(canvas.showings, showings);

  // Another screen attached is shown whole, though its own changes were
  // never drawn.
  Screen other;
  other.setPixel(3, 300, 9);
  presenter.attach(other);
  presenter.presentIfChanged();
  EXPECT_EQ(differenceFromScreen(canvas, other), "");
}

// Each change is made between two showings, on a screen that keeps the
// changes before it; the canvas must show the screen after every one.
TEST(CanvasPresenter, EveryChangeBetweenTwoShowingsIsShown) {
  const std::vector<std::pair<std::string, std::function<void(Screen&)>>> changes = {
      {"one pixel", [](Screen& s) { s.setPixel(320, 175, 14); }},
      {"pixels on the first and the last row", [](Screen& s) {
         s.setPixel(0, 0, 9);
         s.setPixel(639, 349, 10);
       }},
      {"a row changed and changed back", [](Screen& s) {
         s.setPixel(5, 200, 13);
         s.setPixel(5, 200, 0);
       }},
      {"a row changed and changed back beside a change", [](Screen& s) {
         s.setPixel(7, 60, 13);
         s.setPixel(7, 60, 0);
         s.setPixel(7, 61, 3);
       }},
      {"text", [](Screen& s) {
         s.locate(25, 70);
         s.setTextColour(11);
         s.print("caret_");
       }},
      {"a filled box", [](Screen& s) { s.fillBox(100, 100, 300, 120, 6); }},
      {"toggled arc points", [](Screen& s) {
         const std::vector<int32_t> offsets = {10 * kScreenWidth + 4, 340 * kScreenWidth + 600, Screen::kNowhere};
         Screen::ToggledSpan span;
         span.add(offsets.data(), static_cast<int>(offsets.size()));
         s.toggleOffsets(offsets.data(), static_cast<int>(offsets.size()), 15);
         s.markToggled(span);
       }},
      {"end markers put by exclusive-or", [](Screen& s) {
         platform::Image marker{1, 1, {5}};
         s.putCorners(50, 30, 590, 330, marker);
       }},
      {"the palette alone", [](Screen& s) { s.setPalette(0, 1); }},
      {"the palette and pixels", [](Screen& s) {
         s.setPalette(14, 36);
         s.setPalette(0, 0);
         s.setPixel(200, 250, 14);
       }},
      {"a mode reset", [](Screen& s) { s.modeReset(); }},
      {"a drawing after the mode reset", [](Screen& s) { s.line(0, 349, 639, 0, 7); }},
  };
  Screen screen;
  FakeCanvas canvas;
  platform::web::CanvasPresenter presenter(canvas.showRows());
  presenter.attach(screen);
  presenter.presentIfChanged();
  for (const auto& [name, change] : changes) {
    change(screen);
    presenter.presentIfChanged();
    EXPECT_EQ(differenceFromScreen(canvas, screen), "") << "after " << name;
  }
}

}  // namespace
