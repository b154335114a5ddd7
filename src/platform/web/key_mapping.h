// Turns the browser's keyboard events into the program's key texts: one
// table for the keys that type no text, typed characters through code page
// 437. Plain C++, so that the mapping does not depend on the browser.
#pragma once

#include <string>

namespace platform::web {

// The key text of a key press: `key` is the event's key value ("Enter",
// "ArrowUp", "F8", "a"), `typed` the character it types when the value is a
// single character (0 otherwise). Enter, Esc, Backspace, Tab, the arrows
// (also on the keypad without Num Lock, which the browser reports as
// arrows), F1..F10, ctrl-P, ctrl-R and ctrl-S come from the table; typed
// characters give their code-page-437 code, except with ctrl or alt alone
// held, when a letter is a command key (ctrl and alt together are AltGr on
// some systems and still type). Any other press gives "".
std::string keyTextOfBrowserKey(const std::string& key, char32_t typed, bool ctrl, bool alt);

}  // namespace platform::web
