// The help page, the "?" key and the key legend of the element panel.
#pragma once

struct App;

namespace shell {

// Prints the help page of the language over the chart.
void showHelpPage(App& app);

// ?: the help page over the saved chart area until a key.
void helpKey(App& app);

// The key-pair labels, the start/cursor line and its "*"; selectedElement = 9.
void drawKeyLegend(App& app);

}  // namespace shell
