// The exclusive-or plot primitives, the marker images, the chart cursor, the
// Y mark, recorded points and the T circles. Everything here is drawn by
// exclusive-or, so drawing it again removes it.
#pragma once

#include "model/lanes.h"
#include "platform/screen.h"
#include "state/app.h"

namespace chart {

// Colour XOR mask at chart viewport (x, y): rounded first (halves to even),
// then moved to the screen, whose pixel is viewport + 1; unclipped. Inline:
// every point of every arc is drawn and erased through it.
inline void toggleChartPixel(platform::Screen& screen, double x, double y, int mask) {
  int ix = 0, iy = 0;
  if (platform::roundCoordinate(x, ix) && platform::roundCoordinate(y, iy)) screen.togglePixel(ix + 1, iy + 1, mask);
}

// The screen offset of the pixel that toggleChartPixel(x, y) changes, or
// model::kArcPixelOffscreen (the screen's spare byte) when it changes none,
// for one point (T = double) or several at once. Both coordinates are
// rounded as there; the pixel is the viewport's plus one in x and y. Adding
// and taking away 1.5 * 2^52 rounds halves to even, leaves NaN and the
// infinities as they are, and takes any value too large for it far off the
// screen. Since halves round to even, the rounded pixel is on the screen
// exactly for -1.5 < v <= last + 0.5 (-1.5 rounds to -2, 638.5 to 638), so
// the test needs no rounded value and is made beside the rounding. Without
// branches, so that the offsets of a whole arc are worked out in one loop.
template <typename T>
inline T chartPixelOffsetOf(T x, T y) {
  constexpr double kShift = 6755399441055744.0;
  constexpr double kWidth = platform::kScreenWidth, kHeight = platform::kScreenHeight;
  const T below = model::splat<T>(-1.5), lastX = model::splat<T>(kWidth - 1.5), lastY = model::splat<T>(kHeight - 1.5);
  const auto onScreen = model::both(model::both(model::lessThan(below, x), model::lessOrEqual(x, lastX)),
                                    model::both(model::lessThan(below, y), model::lessOrEqual(y, lastY)));
  const T rx = (x + kShift) - kShift, ry = (y + kShift) - kShift;
  // (ry + 1) * width + (rx + 1), whole numbers all
  return model::select(onScreen, ry * kWidth + (rx + (kWidth + 1)), model::splat<T>(model::kArcPixelOffscreen));
}

// Colour XOR 15 at viewport (x, y), rounded; unclipped.
inline void invertAll(App& app, double x, double y) { toggleChartPixel(app.screen, x, y, 15); }

// Colour XOR 10 at viewport (x, y), rounded; unclipped.
inline void invertMark(App& app, double x, double y) { toggleChartPixel(app.screen, x, y, 10); }

// Puts an image by exclusive-or at viewport (x, y) rounded to the nearest
// pixel (halves to even); an image that would not lie wholly inside the chart
// area is not put. Inline: the end marker is put four times in every pass.
inline void putMarker(App& app, const platform::Image& image, double x, double y) {
  int ix = 0, iy = 0;
  if (platform::roundCoordinate(x, ix) && platform::roundCoordinate(y, iy))
    app.screen.put(ix, iy, image, platform::PutMode::Xor);
}

// Captures the one-pixel images (colours 2, 15, 14, 10) and the 3 x 3 start
// marker, each drawn at (10, 10) of the chart area, which is cleared after
// each capture: nothing drawn in the chart area before remains.
void captureMarkerImages(App& app);

// Arrow key (scan code 72, 80, 75 or 77): moves the cursor one pixel while it
// stays within x 2..466, y 1..345; markX/markY become the cursor either way.
void moveCursor(App& app, int scanCode);

// Inverts all bits at the cursor and shows its readout.
void showCursor(App& app);

// Y: puts the mark image at (markX, markY).
void markPoint(App& app);

// After an evaluation whose path ends at (markX, markY): records and marks
// that pixel unless the colour under the path has bit 8 (a mark already, or
// the Q overlay). A point off the chart area is recorded too, unmarked; one
// beyond the 16-bit range is stored at its edge (-32768 or 32767), and one
// whose coordinate is not a number is not recorded. Beeps at 4000, 4500 and
// 4999 points; true once 5000 are recorded (the buffer-full warning is shown
// when the 5000th comes in).
bool recordEndPoint(App& app);

// ^: inverts the mark bits at every recorded point; again draws them back.
void eraseRecordedPoints(App& app);

// T: the first press marks readoutGammaRe/Im as the centre, the second
// takes the radius there and draws the circle (the same point again only
// removes the centre dot).
void circleKey(App& app);

// t: draws (or removes) the stored circle: circlePoints dots round the
// stored centre. Only the dots that can land on the screen are computed, so
// a circle far off the chart costs no more than one on it.
void drawCircle(App& app);

}  // namespace chart
