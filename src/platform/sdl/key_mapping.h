// Turns the window's keyboard events into the program's key texts: one table
// for the keys that type no text, and typed text mapped to code page 437.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace platform::sdl {

// The key text of a key press that types no text (Enter, Esc, Backspace,
// Tab, the arrows, also on the keypad without Num Lock, F1..F10, ctrl-P,
// ctrl-R, ctrl-S), or "" for any other key.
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

}  // namespace platform::sdl
