// The screen division: the framed chart area and the text panel beside it.
#pragma once

#include "platform/screen.h"

namespace ui {

// The chart area (1,1)-(470,348) as the viewport, coordinates relative to it.
void setChartViewport(platform::Screen& screen);

// The frame (0,0)-(471,349) in colour 14, then the chart viewport.
void drawFrame(platform::Screen& screen);

// Clears the whole screen and every overlay, draws the frame and sets the
// chart viewport.
void screenReset(platform::Screen& screen);

}  // namespace ui
