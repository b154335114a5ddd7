// The marker images and their puts, the chart cursor, the Y mark, recorded
// points and the T circles. Everything here is drawn by exclusive-or, so
// drawing it again removes it.
#pragma once

#include "model/chart_pixels.h"
#include "model/evaluation.h"
#include "platform/screen.h"
#include "state/app.h"

namespace chart {

// Puts an image by exclusive-or at viewport (x, y) rounded to the nearest
// pixel (halves to even); an image that would not lie wholly inside the chart
// area is not put. Inline: the end marker is put four times in every pass.
inline void putMarker(platform::Screen& screen, const platform::Image& image, double x, double y) {
  int ix = 0, iy = 0;
  if (platform::roundCoordinate(x, ix) && platform::roundCoordinate(y, iy))
    screen.put(ix, iy, image, platform::PutMode::Xor);
}

// Captures the one-pixel images (colours 2, 15, 14, 10) and the 3 x 3 start
// marker, each drawn at (10, 10) of the chart area, which is cleared after
// each capture: nothing drawn in the chart area before remains.
void captureMarkerImages(App& app);

// Arrow key (scan code 72, 80, 75 or 77): moves the cursor one pixel while it
// stays within x 2..466, y 1..345; markX/markY become the cursor either way.
void moveCursor(App& app, int scanCode);

// The cursor put at viewport pixel (x, y) held to those limits (a click in
// the chart); markX/markY become the cursor. The caller shows its readout.
void moveCursorTo(App& app, double x, double y);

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
// when the 5000th comes in). The colour under the path is what the passes
// made so far leave there, also when `unseen` still keeps some of their
// inversions back.
bool recordEndPoint(App& app, const model::UnseenPasses* unseen = nullptr);

// The same for a point worked out without drawing a path (the yield's):
// viewport pixel (x, y) is recorded unless the chart there has bit 8, and
// drawn by inverting `bits` (which must include bit 8, so that a second
// point on the same pixel is skipped, as recorded points are).
bool recordChartPoint(App& app, double x, double y, int bits);

// ^: inverts the bits each recorded point was drawn with (the mark bits,
// 10, for the sweep's and the Monte Carlo run's); again draws them back.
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
