// Turns the window's keyboard and mouse events into the program's key texts:
// one table for the keys that type no text, typed text mapped to code page
// 437, and the mouse's presses and wheel at pixels of the picture.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace platform::sdl {

// The key text of a key press that types no text (Enter, Esc, Backspace,
// Tab, the arrows, also on the keypad without Num Lock, F1..F12, Delete,
// ctrl-P, ctrl-R, ctrl-S, ctrl-E, ctrl-O, ctrl-Z, ctrl-Y), or "" for any
// other key.
std::string keyTextOfPress(SDL_Keycode key, Uint16 modifiers);

// Typed text (UTF-8) as key texts, one code-page-437 character each.
// Characters that code page 437 lacks, control characters and malformed
// UTF-8 give nothing.
std::vector<std::string> keyTextsOfTypedText(const char* utf8);

// Whether text typed with these modifiers is dropped: with ctrl or alt held
// a letter key is a command key, not the letter (the control keys the
// program knows come from keyTextOfPress). Ctrl and alt together are AltGr
// on some systems and still type text.
bool typedTextDropped(Uint16 modifiers);

// Where the picture of 640 x `frameRows` pixels lies in the window, in the
// window's coordinates.
struct PictureArea {
  SDL_Rect rect;
  int frameRows;
};

// The pixel of the picture (x 0..639, y 0..frameRows - 1) shown at point
// (x, y) of the window, or nothing on the bars beside it or outside.
std::optional<SDL_Point> framePixelAt(const PictureArea& area, int x, int y);

// The key text of a mouse button pressed at window point (x, y): a left or
// right click at its picture pixel; "" for any other button, or a press
// outside the picture.
std::string keyTextOfButton(Uint8 button, int x, int y, const PictureArea& area, Uint16 modifiers);

// The key text of a turn of the wheel (SDL's y steps and direction) with the
// mouse at window point (x, y): its notches positive away from the user; ""
// for no vertical step or outside the picture.
std::string keyTextOfWheel(int steps, Uint32 direction, int x, int y, const PictureArea& area, Uint16 modifiers);

}  // namespace platform::sdl
