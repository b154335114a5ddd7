// The screen division (the framed chart area and the text panel), the chart
// viewport and the mappings between reflection coefficient and chart pixels.
#pragma once

struct App;

namespace chart {

// Chart geometry in viewport coordinates (screen pixel = viewport + 1).
inline constexpr double kCentreX = 234, kCentreY = 173;
inline constexpr double kRadiusX = 232, kRadiusY = 172;

inline double gammaToPixelX(double gr) { return kRadiusX * gr + kCentreX; }
inline double gammaToPixelY(double gi) { return kCentreY - kRadiusY * gi; }
inline double pixelToGammaRe(double x) { return (x - kCentreX) / kRadiusX; }
inline double pixelToGammaIm(double y) { return (kCentreY - y) / kRadiusY; }

// The chart area (1,1)-(470,348) as the viewport, coordinates relative to it.
void setChartViewport(App& app);

// The frame (0,0)-(471,349) in colour 14, then the chart viewport.
void drawFrame(App& app);

// Clears the whole screen and every overlay, draws the frame and sets the
// chart viewport.
void screenReset(App& app);

}  // namespace chart
