// The chart overlays: the three grids of the chart picture, the constant-Q
// circles and their labels, each drawn by inverting one colour bit, so that
// drawing one again removes it and the overlays switch in any order.
#pragma once

struct App;

namespace chart {

// Serves the keys pressed meanwhile, at each step of a long drawing.
using EventPoint = void (*)(App& app);

// Fills qArcTable (screen columns 2..234 of the Q = 0.5, 1, 2, 5 circles);
// once, at start-up.
void computeQArcTable(App& app);

// Prints "Z", "Y", "R", "Q" and ".5", "1 ", "2 ", "5 " at text row 1, column
// 1 and captures each from the screen as a label image (glyphs on 0); then
// blanks the two cells. Leaves the text colour 15 and the viewport as it was.
void captureLabelImages(App& app);

// Inverts colour bit 2^list of every pixel of overlay list 0, 1 or 2, in
// screen coordinates and unclipped; other lists do nothing.
void drawOverlayList(App& app, int list);

// Inverts colour bit 8 of the constant-Q circles, mirrored about the chart's
// axes, then puts the four value labels and the "Q" label. Every column of
// the drawing and every label put is an event point: another function key
// runs in the middle of it, served by `eventPoint`.
void drawQCircles(App& app, EventPoint eventPoint);

// Puts the label image of overlay 0..3 (Z, Y, R, Q) by exclusive-or at its
// place in the chart viewport.
void putOverlayLabel(App& app, int overlay);

// F1..F4 (overlay 0..3): draws the overlay and its label; the Q circles
// serve other keys at their event points through `eventPoint`.
void overlayKey(App& app, int overlay, EventPoint eventPoint);

}  // namespace chart
