// What the mouse does in the main loop: a click in the chart puts the cursor
// there, a click on an element's panel line or strip entry selects it as F6
// does, a right click there also opens the element editor on it, and the
// wheel over it tunes it as the tuning keys do.
#pragma once

#include "platform/mouse.h"

struct App;

namespace shell {

void mouseAction(App& app, const platform::MouseEvent& event);

// The element (1..elementCount) whose panel line (text rows 13 to 20, from
// the panel's column on) or strip entry holds pixel (x, y) of the screen and
// strip below it, 0 for none.
int elementAtPixel(const App& app, int x, int y);

}  // namespace shell
