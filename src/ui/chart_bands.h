// Saving and restoring the whole chart area, frame included, in three bands
// of screen pixels: x 0..470 and y 0..116, 117..232, 233..348. Dialogs that
// take over the chart area (the help page, the calculator) save it first and
// put it back unchanged afterwards, so the exclusive-or drawing on the chart
// stays consistent.
#pragma once

struct App;

namespace ui {

// Saves the three bands into chartSaveTop, chartSaveMiddle, chartSaveBottom.
// Leaves the viewport on the whole screen, in absolute coordinates.
void saveChartBands(App& app);

// Puts the three saved bands back at (0, 0), (0, 117) and (0, 233), then
// sets the chart viewport again. A band never saved is not put.
void restoreChartBands(App& app);

}  // namespace ui
