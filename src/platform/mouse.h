// Mouse input as the program reads it: a back end turns a click or a turn of
// the wheel into a key text of its own, so that the mouse and the keyboard
// reach the program in one stream, in the order the user gave them. Only the
// main loop acts on these texts; every other poll drops them, so a click
// while a dialog or a run is open does nothing.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace platform {

struct MouseEvent {
  enum class Kind : char { Left = 'L', Right = 'R', Wheel = 'W' };
  Kind kind = Kind::Left;
  int x = 0, y = 0;  // pixel of the 640 x 350 screen; y of 350 and more falls on the strip
  int notches = 0;   // the wheel's: positive away from the user
  bool shift = false;
};

namespace keys {

// Character 0, then this code, then the event as text.
inline constexpr char kMouseCode = static_cast<char>(0xFE);

inline std::string mouse(const MouseEvent& e) {
  char text[64];
  std::snprintf(text, sizeof text, "%c%d,%d,%d,%d", static_cast<char>(e.kind), e.x, e.y, e.notches, e.shift ? 1 : 0);
  return std::string{'\0', kMouseCode} + text;
}

inline bool isMouse(const std::string& key) { return key.size() > 2 && key[0] == '\0' && key[1] == kMouseCode; }

inline std::optional<MouseEvent> mouseEventOf(const std::string& key) {
  if (!isMouse(key)) return std::nullopt;
  MouseEvent e;
  int shift = 0;
  char kind = 0;
  if (std::sscanf(key.c_str() + 2, "%c%d,%d,%d,%d", &kind, &e.x, &e.y, &e.notches, &shift) != 5) return std::nullopt;
  if (kind != 'L' && kind != 'R' && kind != 'W') return std::nullopt;
  e.kind = static_cast<MouseEvent::Kind>(kind);
  e.shift = shift != 0;
  return e;
}

}  // namespace keys

}  // namespace platform
