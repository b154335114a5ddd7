// The frame buffer primitives: viewport and clipping, toggles, images, text.
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "platform/font.h"

namespace {

using platform::Image;
using platform::PutMode;
using platform::Screen;

TEST(Screen, RelativeViewportOffsetsAndClips) {
  Screen s;
  // A relative viewport moves the origin to its own corner, so (0, 0) in setPixel and getPixel is
  // screen pixel (1, 1). at() takes screen coordinates, which lets the test check the offset
  // independently.
  s.setViewport(1, 1, 470, 348, true);
  s.setPixel(0, 0, 5);
  EXPECT_EQ(s.at(1, 1), 5);
  EXPECT_EQ(s.getPixel(0, 0), 5);
  s.setPixel(470, 0, 3);  // screen x 471: outside the viewport
  EXPECT_EQ(s.at(471, 1), 0);
  // Outside the viewport getPixel answers -1, which no colour can be mistaken for, since 0 is a
  // colour too.
  EXPECT_EQ(s.getPixel(470, 0), -1);
  EXPECT_EQ(s.getPixel(-1, 0), -1);
  // Row 5 of the viewport is screen row 6. The four pixels read afterwards straddle both edges, so
  // clipping that is one pixel off on either side fails.
  s.line(-10, 5, 600, 5, 7);  // clipped to x 1..470
  EXPECT_EQ(s.at(0, 6), 0);
  EXPECT_EQ(s.at(1, 6), 7);
  EXPECT_EQ(s.at(470, 6), 7);
  EXPECT_EQ(s.at(471, 6), 0);
}

TEST(Screen, RectangleOutlineAndFilledBox) {
  Screen s;
  s.rect(0, 0, 471, 349, 14);
  EXPECT_EQ(s.at(0, 0), 14);
  EXPECT_EQ(s.at(471, 349), 14);
  EXPECT_EQ(s.at(235, 0), 14);
  EXPECT_EQ(s.at(0, 200), 14);
  EXPECT_EQ(s.at(1, 1), 0);
  // Both corners belong to the box: 3 columns by 2 rows gives the 6 pixels. Counting over the
  // whole screen also catches strays.
  s.fillBox(10, 10, 12, 11, 9);
  int filled = 0;
  for (int y = 0; y < 350; ++y)
    for (int x = 0; x < 640; ++x) filled += s.at(x, y) == 9;
  EXPECT_EQ(filled, 6);
}

TEST(Screen, TogglesAreUnclippedAndIgnoreBadCoordinates) {
  Screen s;
  s.setViewport(1, 1, 470, 348, true);
  // Toggles take screen coordinates even under a relative viewport; with the offset applied this
  // would land on (601, 301).
  s.toggleXor(600, 300, 15);  // outside the viewport, inside the screen
  EXPECT_EQ(s.at(600, 300), 15);
  // Toggling combines with what is there: 15 ^ 10 = 5.
  s.toggleXor(600, 300, 10);
  EXPECT_EQ(s.at(600, 300), 5);
  const std::vector<uint8_t> before(s.pixels(), s.pixels() + 640 * 350);
  // Each bad value is tried once as x and once as y. NaN and infinity have no integer value, so
  // they must be turned away before any conversion to a pixel position.
  for (const double bad : {-1.0, 640.0, 1e9, std::nan(""), std::numeric_limits<double>::infinity()}) {
    s.toggleXor(bad, 10, 15);
    s.toggleXor(10, bad, 15);
  }
  EXPECT_EQ(std::vector<uint8_t>(s.pixels(), s.pixels() + 640 * 350), before);
  // Halves round to the even neighbour.
  s.toggleXor(2.5, 3.5, 1);
  // 2.5 goes down to 2 and 3.5 up to 4. Rounding halves up would hit (3, 4), and cutting off the
  // fraction (2, 3).
  EXPECT_EQ(s.at(2, 4), 1);
}

TEST(Screen, TogglesAtOffsetsChangeOnlyTheirPixels) {
  Screen s;
  (void)s.takeChangedRows();  // a new screen is shown whole
  const std::vector<uint8_t> before(s.pixels(), s.pixels() + 640 * 350);
  // An offset is y * 640 + x, so 349 * 640 + 639 is the very last pixel. kNowhere stands first and
  // between real offsets to show that the ones after it are still toggled.
  const int32_t offsets[] = {Screen::kNowhere, 5 * 640 + 9, Screen::kNowhere, 349 * 640 + 639, 5 * 640 + 9, 0};
  s.toggleOffsets(offsets, 6, 10);
  std::vector<uint8_t> want = before;
  want[349 * 640 + 639] ^= 10;  // 5 * 640 + 9 twice: as it was
  want[0] ^= 10;                // the last offset; kNowhere changes no pixel of the screen
  EXPECT_EQ(std::vector<uint8_t>(s.pixels(), s.pixels() + 640 * 350), want);
  // This tells something only because the new screen's full range was taken at the start;
  // otherwise changed() would still be true.
  EXPECT_FALSE(s.changed());  // the caller marks the rows
}

TEST(Screen, BitInversionsCommuteAndAllFourGiveFifteen) {
  Screen s;
  // The last argument is a mask, not a bit number: 1 ^ 2 ^ 4 ^ 8 = 15. The second round uses
  // another order and must still cancel the first exactly.
  for (const int bit : {1, 2, 4, 8}) s.invertBit(100, 100, bit);
  EXPECT_EQ(s.at(100, 100), 15);
  for (const int bit : {4, 1, 8, 2}) s.invertBit(100, 100, bit);
  EXPECT_EQ(s.at(100, 100), 0);
}

TEST(Screen, ImagesAreCapturedAndPutOnlyWhollyInsideTheViewport) {
  Screen s;
  s.setViewport(1, 1, 470, 348, true);
  s.rect(10, 10, 12, 12, 12);
  Image img;
  // Asserted rather than expected, because the lines below index img.pixels. Index 4 is the centre
  // of the 3 by 3 image, inside the outline and so still 0.
  ASSERT_TRUE(s.capture(10, 10, 12, 12, img));
  EXPECT_EQ(img.width, 3);
  EXPECT_EQ(img.height, 3);
  EXPECT_EQ(img.pixels[4], 0);
  EXPECT_EQ(img.pixels[0], 12);
  EXPECT_FALSE(s.capture(468, 10, 470 + 1, 12, img));  // past the viewport: image unchanged
  EXPECT_EQ(img.width, 3);

  EXPECT_TRUE(s.put(100, 100, img, PutMode::Xor));
  EXPECT_EQ(s.at(101, 101), 12);
  // The same exclusive-or put twice restores the background: 12 ^ 12 = 0.
  EXPECT_TRUE(s.put(100, 100, img, PutMode::Xor));
  EXPECT_EQ(s.at(101, 101), 0);
  EXPECT_FALSE(s.put(469, 100, img, PutMode::Xor));  // would reach x 471
  EXPECT_FALSE(s.put(-1, 100, img, PutMode::Plain));
  // The refused put at 469 had its first column inside, at screen x 470. A put that clipped
  // instead of refusing would have left 12 here.
  EXPECT_EQ(s.at(470, 101), 0);
}

// A wide, short image: each row lands on its own screen row, a plain put
// replaces the pixels under it and an exclusive-or put combines them, and
// nothing beside the image changes.
TEST(Screen, ImagesArePutRowByRowInBothModes) {
  Screen s;
  Image img;
  img.width = 5;
  img.height = 2;
  // Pixels are stored row by row. Ten different values and unequal sides make a swapped row,
  // column or stride show up.
  img.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  for (const PutMode mode : {PutMode::Plain, PutMode::Xor}) {
    // The background is laid afresh for each mode, with a margin round the image. It must not be
    // 0, or both modes would give the same result.
    s.fillBox(100, 50, 110, 55, 12);
    ASSERT_TRUE(s.put(102, 51, img, mode));
    for (int y = 50; y <= 55; ++y)
      for (int x = 100; x <= 110; ++x) {
        const bool inside = x >= 102 && x <= 106 && y >= 51 && y <= 52;
        // For example, screen (104, 52) reads index 1 * 5 + 2 = 7, value 8: a plain put leaves 8,
        // an exclusive-or put 12 ^ 8 = 4.
        const int source = inside ? img.pixels[static_cast<size_t>((y - 51) * 5 + (x - 102))] : 0;
        const int expected = !inside ? 12 : mode == PutMode::Plain ? source : (12 ^ source);
        EXPECT_EQ(s.at(x, y), expected) << (mode == PutMode::Plain ? "plain " : "xor ") << x << "," << y;
      }
  }
}

TEST(Screen, TextCellsAreOpaqueAndAdvance) {
  Screen s;
  // A background other than 0 proves the cell opaque: the glyph's unset bits must become 0, not
  // stay 3.
  s.fillBox(0, 0, 639, 349, 3);
  s.setTextColour(14);
  // Row comes first and both count from 1. With cells 8 wide and 14 high, row 2, column 3 starts
  // at x 16, y 14.
  s.locate(2, 3);
  s.print("A");
  EXPECT_EQ(s.textRow(), 2);
  EXPECT_EQ(s.textCol(), 4);
  const auto& glyph = platform::kFont['A'];
  // Each glyph byte is one pixel row, its highest bit the leftmost pixel.
  for (int r = 0; r < 14; ++r)
    for (int c = 0; c < 8; ++c) EXPECT_EQ(s.at(16 + c, 14 + r), (glyph[r] & (0x80 >> c)) ? 14 : 0);
  // "x" fills column 80 and "y" goes to column 1 of row 4, which leaves the cursor at column 2.
  s.locate(3, 80);
  s.print("xy");  // wraps to the next row
  EXPECT_EQ(s.textRow(), 4);
  EXPECT_EQ(s.textCol(), 2);
  s.endLine();
  EXPECT_EQ(s.textRow(), 5);
  EXPECT_EQ(s.textCol(), 1);
  s.locate(25, 80);
  s.print("zz");  // the last row stays the last row
  EXPECT_EQ(s.textRow(), 25);
}

TEST(Screen, ModeResetClearsButKeepsThePalette) {
  Screen s;
  s.setPalette(7, 31);
  s.setViewport(1, 1, 10, 10, true);
  // With the relative viewport this colours screen pixel (2, 2), the one checked after the reset.
  s.setPixel(1, 1, 4);
  s.modeReset();
  EXPECT_EQ(s.at(2, 2), 0);
  EXPECT_EQ(s.viewportX1(), 0);
  EXPECT_FALSE(s.viewportRelative());
  EXPECT_EQ(s.palette()[7], 31);
}

TEST(Screen, EgaColourValues) {
  // In the six-bit EGA value, bits 0 to 2 add 170 to blue, green and red, and bits 3 to 5 add 85
  // in the same order. 62 is binary 111110, so red and green are full and blue has only its 85.
  EXPECT_EQ(platform::egaColour(62).r, 255);  // yellow
  EXPECT_EQ(platform::egaColour(62).g, 255);
  EXPECT_EQ(platform::egaColour(62).b, 85);
  EXPECT_EQ(platform::egaColour(20).g, 85);  // brown
  EXPECT_EQ(platform::egaColour(20).r, 170);
  const platform::Rgb paleCyan = platform::egaColour(31);
  EXPECT_EQ(paleCyan.r, 170);
  EXPECT_EQ(paleCyan.g, 255);
  EXPECT_EQ(paleCyan.b, 255);
}

// Every change marks its rows for the presenter, which takes (and so empties)
// the range; reading, capturing and changes that land nowhere mark nothing.
TEST(Screen, ChangesMarkTheirRowsUntilThePresenterTakesThem) {
  using Range = std::pair<int, int>;
  platform::Screen s;
  // An empty range becomes (-1, -1), so the cases can state "no rows" as a plain pair.
  const auto take = [&s]() {
    const platform::Screen::RowRange r = s.takeChangedRows();
    return r.empty() ? Range{-1, -1} : Range{r.top, r.bottom};
  };
  EXPECT_EQ(take(), Range(0, 349));  // a new screen is shown whole
  EXPECT_FALSE(s.changed());
  EXPECT_EQ(take(), Range(-1, -1));

  platform::Image image;
  // The cases share one screen and one image and run in order. The small viewport set by the case
  // of the pixel outside it stays until the line case restores the whole screen, so moving cases
  // changes their results.
  const struct {
    const char* what;
    std::function<void()> change;
    Range rows;
  } cases[] = {
      {"toggle", [&] { s.togglePixel(5, 100, 15); }, {100, 100}},
      {"two toggles", [&] { s.toggleXor(1.4, 7.6, 2), s.toggleXor(300, 200.4, 1); }, {8, 200}},
      {"toggles at offsets, marked once",
       [&] {
         const int32_t arc1[] = {40 * 640 + 3, 200 * 640}, arc2[] = {90 * 640 + 600};
         Screen::ToggledSpan span;
         s.toggleOffsets(arc1, 2, 15), s.toggleOffsets(arc2, 1, 15);
         s.toggleOffsets(arc1, 1, 15);  // the first pixel again: back as it was
         // toggleOffsets marks nothing, so each offset is added to the span by hand. Row 40 counts
         // although its pixel was toggled back, and row 90 falls within 40 to 200.
         span.add(arc1[0]), span.add(arc1[1]), span.add(arc2[0]);
         s.markToggled(span);
       },
       {40, 200}},
      {"toggles at offsets, one of them off the screen",
       [&] {
         const int32_t arc[] = {300 * 640 + 5, Screen::kNowhere};
         Screen::ToggledSpan span;
         // Next to a real offset, kNowhere stretches the range down to the last row, 349; a span
         // holding nothing else marks no rows.
         s.toggleOffsets(arc, 2, 15), span.add(arc[0], arc[1]), s.markToggled(span);
       },
       {300, 349}},
      {"toggles at offsets off the screen",
       [&] {
         const int32_t arc[] = {Screen::kNowhere, Screen::kNowhere};
         Screen::ToggledSpan span;
         s.toggleOffsets(arc, 2, 15), span.add(arc[0]), s.markToggled(span);
       },
       {-1, -1}},
      {"toggle off the screen", [&] { s.togglePixel(5, 350, 15), s.toggleXor(std::nan(""), 3, 1); }, {-1, -1}},
      {"pixel", [&] { s.setPixel(3, 40, 9); }, {40, 40}},
      {"pixel outside the viewport", [&] { s.setViewport(10, 10, 20, 20, false), s.setPixel(3, 40, 9); }, {-1, -1}},
      {"line", [&] { s.setViewportWholeScreen(), s.line(0, 30, 100, 60, 4); }, {30, 60}},
      {"box", [&] { s.fillBox(10, 300, 20, 310, 2); }, {300, 310}},
      {"text", [&] { s.locate(2, 5), s.print("ab"); }, {14, 27}},
      {"put", [&] { s.capture(0, 0, 3, 2, image), s.put(50, 60, image, platform::PutMode::Xor); }, {60, 62}},
      {"one-pixel put", [&] { s.capture(0, 0, 0, 0, image), s.put(50, 70, image, platform::PutMode::Xor); }, {70, 70}},
      {"corners", [&] { s.capture(0, 0, 0, 0, image), s.putCorners(50, 80, 52, 82, image); }, {80, 82}},
      {"corners half outside",
       [&] { s.setViewport(0, 0, 100, 100, false), s.putCorners(99, 99, 101, 101, image), s.setViewportWholeScreen(); },
       {99, 99}},
      {"reading", [&] { (void)s.getPixel(1, 1), (void)s.capture(0, 0, 9, 9, image); }, {-1, -1}},
      {"palette", [&] { s.setPalette(7, 31); }, {0, 349}},
      {"mode reset", [&] { s.modeReset(); }, {0, 349}},
  };
  for (const auto& c : cases) {
    c.change();
    // Asked before take(), which empties the range. That emptying also keeps one case's rows out
    // of the next.
    EXPECT_EQ(s.changed(), c.rows.first >= 0) << c.what;
    EXPECT_EQ(take(), c.rows) << c.what;
    EXPECT_FALSE(s.changed()) << c.what;
  }
}

}  // namespace
