// The confirmation box of "r" and "q": a message and a blinking block in the
// prompt area until a key is pressed or about 50 seconds have passed.
#pragma once

#include <string>

struct App;

namespace ui {

// Returns the key that was pressed (also left in confirmKey), or "" after
// the time-out.
std::string confirmBox(App& app);

}  // namespace ui
