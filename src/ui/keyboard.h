// Reading keys in the program: function keys become events once they are
// armed; waiting loops call the host's idle step.
#pragma once

#include <string>

struct App;

namespace ui {

// One poll that never waits. A function key that is armed is recorded as
// pending and the poll returns "" instead. A mouse event is dropped (the poll
// returns "") unless `withMouse`: only the main loop acts on the mouse.
std::string pollKey(App& app, bool withMouse = false);

// Waits for a key (any key, function keys too while they are not armed).
std::string waitKey(App& app);

// Waits for a key for at most `seconds`; "" when none arrived.
std::string waitKeyFor(App& app, double seconds);

// What a one-key question echoes for the key answered: its character, or a
// blank for a key that has no printable one (Enter, Esc, Backspace, Tab, an
// arrow or another extended key), so that no control code is shown as the
// font's glyph for it.
std::string keyEcho(const std::string& key);

}  // namespace ui
