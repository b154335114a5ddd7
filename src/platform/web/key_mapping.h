// Turns the browser's keyboard and mouse events into the program's key
// texts: one table for the keys that type no text, typed characters through
// code page 437, and the mouse's presses and wheel at pixels of the canvas's
// picture. Plain C++, so that the mapping does not depend on the browser.
#pragma once

#include <string>

namespace platform::web {

// The key text of a key press: `key` is the event's key value ("Enter",
// "ArrowUp", "F8", "a"), `typed` the character it types when the value is a
// single character (0 otherwise). Enter, Esc, Backspace, Tab, the arrows
// (also on the keypad without Num Lock, which the browser reports as
// arrows), F1..F12, Delete, ctrl-P, ctrl-R, ctrl-S, ctrl-E, ctrl-O, ctrl-Z
// and ctrl-Y come from the table; typed
// characters give their code-page-437 code, except with ctrl or alt alone
// held, when a letter is a command key (ctrl and alt together are AltGr on
// some systems and still type). Any other press gives "".
std::string keyTextOfBrowserKey(const std::string& key, char32_t typed, bool ctrl, bool alt);

// A mouse event on the canvas, as the page reports it.
struct PageMouse {
  enum class Kind { Press, Wheel };
  Kind kind = Kind::Press;
  int button = 0;              // a press's button: 0 the left one, 2 the right one
  double x = 0, y = 0;         // from the canvas's top left corner, in CSS pixels
  double width = 0, height = 0;  // the canvas's size on the page, in CSS pixels
  double deltaX = 0, deltaY = 0;  // a wheel's, positive towards the user and to the right
  int deltaMode = 0;           // their unit: 0 pixels, 1 lines, 2 pages
  bool shift = false;
};

// Turns a wheel's deltas into notches, positive away from the user. A mouse
// wheel's step gives one notch whatever the browser counts it in (about 50
// to 120 pixels, 3 lines or a page), several coalesced steps as many; the
// small deltas of a touchpad add up until they make half a step. With Shift
// held some browsers turn the wheel sideways, so a sideways delta counts
// then.
class WheelNotches {
 public:
  int take(double deltaX, double deltaY, int deltaMode, bool shift);

 private:
  double residual_ = 0;  // small deltas not yet a notch, in steps
};

// The key text of a mouse event on a canvas showing 640 x `frameRows`
// pixels: a left or right press or a wheel turn at its picture pixel; "" for
// another button, a point outside the picture or a turn of no notch.
std::string keyTextOfPageMouse(const PageMouse& mouse, int frameRows, WheelNotches& wheel);

}  // namespace platform::web
