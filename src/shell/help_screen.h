// The help page and the "?" key.
#pragma once

struct App;

namespace shell {

// Prints the help page of the language over the chart.
void showHelpPage(App& app);

// ?: the help page over the saved chart area until a key.
void helpKey(App& app);

}  // namespace shell
