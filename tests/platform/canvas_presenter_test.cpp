// The page's presenter: after every showing the canvas holds exactly the
// screen, and the strip below it when there is one, as the screen's palette
// colours them, whatever changed since the last showing.
#include "platform/web/canvas_presenter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/strip.h"

namespace {

using platform::kFrameHeight;
using platform::kScreenHeight;
using platform::kScreenWidth;
using platform::kStripHeight;
using platform::Screen;
using platform::Strip;

// The page's canvas: the rows handed to it, copied as the page copies them;
// a new height clears it, as it clears a canvas.
struct FakeCanvas {
  int rows = kScreenHeight;
  std::vector<uint8_t> rgba = std::vector<uint8_t>(static_cast<size_t>(kScreenWidth) * kScreenHeight * 4, 0);
  int showings = 0;

  platform::web::CanvasPresenter::ShowRows showRows() {
    return [this](const uint8_t* picture, int y1, int y2, int height) {
      ASSERT_TRUE(height == kScreenHeight || height == kFrameHeight) << height;
      if (height != rows) {
        rows = height;
        rgba.assign(static_cast<size_t>(kScreenWidth) * rows * 4, 0);
      }
      ASSERT_LE(0, y1);
      ASSERT_LE(y1, y2);
      ASSERT_LT(y2, rows);
      const size_t first = static_cast<size_t>(y1) * kScreenWidth * 4;
      const size_t size = static_cast<size_t>(y2 - y1 + 1) * kScreenWidth * 4;
      std::memcpy(rgba.data() + first, picture + first, size);
      ++showings;
    };
  }
};

// The program's side of the strip: what it shows next, set by the test, is
// put into the strip when the presenter asks for it.
struct FakeStripSource final : platform::StripSource {
  Strip strip;
  std::vector<std::pair<int, platform::StripLine>> next;
  int asked = 0;
  const Strip& stripNow() override {
    ++asked;
    for (const auto& [row, line] : next) strip.setLine(row, line);
    next.clear();
    return strip;
  }
};

// Where the canvas differs from the screen's pixels, and the strip's below
// them when there is one, through the screen's palette (worked out here
// pixel by pixel), or "" when it shows them exactly.
std::string differenceFromFrame(const FakeCanvas& canvas, const Screen& screen, const Strip* strip = nullptr) {
  const int rows = strip != nullptr ? kFrameHeight : kScreenHeight;
  if (canvas.rows != rows) return "a canvas of " + std::to_string(canvas.rows) + " rows";
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const uint8_t index = y < kScreenHeight ? screen.at(x, y) : strip->at(x, y - kScreenHeight);
      const platform::Rgb c = platform::egaColour(screen.palette()[index & 15]);
      const uint8_t* shown = &canvas.rgba[(static_cast<size_t>(y) * kScreenWidth + x) * 4];
      if (shown[0] != c.r || shown[1] != c.g || shown[2] != c.b || shown[3] != 255)
        return "pixel " + std::to_string(x) + "," + std::to_string(y);
    }
  return "";
}

std::string differenceFromScreen(const FakeCanvas& canvas, const Screen& screen) {
  return differenceFromFrame(canvas, screen);
}

platform::StripLine lineOf(const std::string& text, uint8_t colour, int col = 1) {
  platform::StripLine line{};
  platform::putText(line, col, text, colour);
  return line;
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

// The strip's rows below the screen's: shown whole when it is attached,
// then whatever changed in either, the strip's changes alone too (asked for
// at every showing), and through the screen's palette; without it the
// canvas is the screen again.
TEST(CanvasPresenter, ShowsTheStripBelowTheScreenAndItsEveryChange) {
  const std::vector<std::pair<std::string, std::function<void(Screen&, FakeStripSource&)>>> changes = {
      {"a strip line alone", [](Screen&, FakeStripSource& s) { s.next = {{1, lineOf("f0 145 MHz", 15)}}; }},
      {"the strip's last row", [](Screen&, FakeStripSource& s) {
         s.next = {{platform::kStripRows, lineOf("message", 14, 70)}};
       }},
      {"a strip line and the screen's last row", [](Screen& screen, FakeStripSource& s) {
         screen.setPixel(5, kScreenHeight - 1, 12);
         s.next = {{3, lineOf("1 L 22.00 nH S", 11)}};
       }},
      {"a line shown again unchanged", [](Screen&, FakeStripSource& s) { s.next = {{3, lineOf("1 L 22.00 nH S", 11)}}; }},
      {"the screen alone", [](Screen& screen, FakeStripSource&) { screen.fillBox(0, 300, 639, 349, 9); }},
      {"the palette", [](Screen& screen, FakeStripSource&) { screen.setPalette(15, 36); }},
      {"a line cleared", [](Screen&, FakeStripSource& s) { s.next = {{1, platform::StripLine{}}}; }},
  };
  Screen screen;
  screen.fillBox(0, 0, 639, 349, 1);
  FakeStripSource source;
  source.next = {{2, lineOf("Zin 10.00+j0.000 ohm", 15)}};
  FakeCanvas canvas;
  platform::web::CanvasPresenter presenter(canvas.showRows());
  presenter.attach(screen);
  presenter.presentIfChanged();
  EXPECT_EQ(presenter.frameRows(), kScreenHeight);
  EXPECT_EQ(differenceFromScreen(canvas, screen), "") << "before the strip";

  presenter.attachStrip(&source);
  EXPECT_EQ(presenter.frameRows(), kFrameHeight);
  presenter.presentIfChanged();
  EXPECT_EQ(differenceFromFrame(canvas, screen, &source.strip), "") << "once the strip is attached";
  for (const auto& [name, change] : changes) {
    const int asked = source.asked;
    change(screen, source);
    presenter.presentIfChanged();
    EXPECT_GT(source.asked, asked) << name;
    EXPECT_EQ(differenceFromFrame(canvas, screen, &source.strip), "") << "after " << name;
  }
  const int showings = canvas.showings;
  presenter.presentIfChanged();
  EXPECT_EQ(canvas.showings, showings) << "nothing changed, nothing shown";

  presenter.attachStrip(nullptr);
  presenter.presentIfChanged();
  EXPECT_EQ(differenceFromScreen(canvas, screen), "") << "once the strip is gone";
}

}  // namespace
