// The element panel, text columns 60 to 80 of rows 12 to 21: the heading on
// row 12, the line of element k on row 12 + k with its key-pair label, its
// autotuning exclusion mark and its selection mark, and the start/cursor line
// on row 21. The readouts above it and the prompt area below it share its
// columns.
#pragma once

#include "state/network.h"

struct App;

namespace ui {

inline constexpr int kPanelColumn = 60;  // the first column of the text panel
inline constexpr int kPanelWidth = 21;   // columns 60 to 80
inline constexpr int kPanelHeadingRow = 12;
inline constexpr int kKeyLabelColumn = 73;
inline constexpr int kExclusionMarkColumn = 78;
inline constexpr int kSelectionMarkColumn = 80;

// The row of element k's line; k = kNoSelection gives the start/cursor line.
constexpr int elementRow(int k) { return kPanelHeadingRow + k; }
inline constexpr int kCursorLineRow = elementRow(model::kNoSelection);

// The key-pair labels, the start/cursor line and its "*"; selectedElement = 9.
void drawKeyLegend(App& app);

// Prints `mark` at the selection-mark column of the row selectedElement
// names (an element's line, or the start/cursor line for kNoSelection) and
// ends the line. A selectedElement that names no row prints nothing.
void printSelectionMark(App& app, const char* mark);

// The "*" goes back to the start/cursor line: the selected element's mark is
// blanked, selectedElement becomes kNoSelection and its "*" is printed.
void markCursorLine(App& app);

}  // namespace ui
