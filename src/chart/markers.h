// The exclusive-or plot primitives, the marker images, the chart cursor, the Y mark, recorded points and the T circles.
#pragma once

struct App;
namespace platform {
struct Image;
}

namespace chart {

// Colour XOR 15 at viewport (x, y), rounded; unclipped.
void invertAll(App& app, double x, double y);

// Colour XOR 10 at viewport (x, y), rounded; unclipped.
void invertMark(App& app, double x, double y);

// Puts an image by exclusive-or at viewport (x, y) rounded to the nearest
// pixel (halves to even); an image that would not lie wholly inside the chart
// area is not put.
void putMarker(App& app, const platform::Image& image, double x, double y);

// Captures the one-pixel images and the start marker; clears the chart viewport.
void captureMarkerImages(App& app);

// Arrow key: moves the cursor one pixel within its bounds.
void moveCursor(App& app, int scanCode);

// Draws the cursor and shows its readout.
void showCursor(App& app);

// Y: puts the mark image at (markX, markY).
void markPoint(App& app);

// Records the end point after an evaluation; true when the buffer became full.
bool recordEndPoint(App& app);

// ^: inverts every recorded point.
void eraseRecordedPoints(App& app);

// T: centre, then radius, of a circle.
void circleKey(App& app);

// t: draws (or removes) the last circle.
void drawCircle(App& app);

}  // namespace chart
