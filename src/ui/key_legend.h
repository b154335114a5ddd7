// The key legend of the element panel.
#pragma once

struct App;

namespace ui {

// The key-pair labels, the start/cursor line and its "*"; selectedElement = 9.
void drawKeyLegend(App& app);

}  // namespace ui
