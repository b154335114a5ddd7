// The help page, the "?" key and the key legend of the element panel.
#include "shell/help_screen.h"

#include "shell/app.h"

namespace shell {

void showHelpPage(App&) {}
void helpKey(App&) {}
void drawKeyLegend(App&) {}

}  // namespace shell
