// The chart overlays: the three grids of the chart picture, the constant-Q circles and their labels, each drawn by inverting one colour bit.
#pragma once

struct App;

namespace chart {

// Fills qArcTable; once, at start-up.
void computeQArcTable(App& app);

// Captures the four overlay labels and the four Q value labels from text row 1.
void captureLabelImages(App& app);

// Inverts colour bit 2^list of every pixel of overlay list 0, 1 or 2.
void drawOverlayList(App& app, int list);

// Inverts colour bit 8 of the constant-Q circles and puts their five labels.
void drawQCircles(App& app);

// Puts the label image of overlay 0..3 (Z, Y, R, Q) at its place.
void putOverlayLabel(App& app, int overlay);

// F1..F4: draws overlay 0..3 and puts its label.
void overlayKey(App& app, int overlay);

}  // namespace chart
