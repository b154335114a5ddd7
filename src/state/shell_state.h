// State of the application shell: the main loop's key, the configuration
// values, the numeric entry field, the prompt area and the function keys.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/screen.h"

namespace shell {

inline constexpr int kFunctionKeys = 10;

struct FunctionKeyState {
  bool armed = false;                        // presses are trapped as events
  std::array<bool, kFunctionKeys> pending{};  // pressed, not yet served
  std::array<bool, kFunctionKeys> running{};  // its action is running now
  // While a new-network reset runs, presses stay pending and are served at
  // the first event point after it, so they act on the new network.
  bool held = false;
};

struct ShellState {
  std::string keyString;
  double scanCode = 0;
  int16_t cursorMoved = 0;
  std::string language;
  std::string netPathPrefix;
  int16_t typematicAtStart = 0, typematicAtQuit = 0;
  std::string netSignature;
  int16_t autotuneOffCount = 0;

  // Numeric entry field: the caller sets the first three.
  double entryRow = 0, entryCol = 0, entryColLimit = 0;
  double entryValue = 0;
  std::string entryText;
  double caretCol = 0;
  // The caret changes colour every quarter second: `caretBlink` is the time
  // its blink cycle began, `caretDrawnPhase` the last quarter it was drawn in.
  double caretBlink = 0;
  double caretDrawnPhase = -1;
  std::array<double, 31> entryCodes{};

  std::string confirmKey;
  platform::Image promptSave;
  platform::Image tableSave;  // the chart under the element box

  // The chart area saved in three bands of screen rows 0..116, 117..232 and
  // 233..348 (the middle band is also a scratch image of other dialogs).
  platform::Image chartSaveTop, chartSaveMiddle, chartSaveBottom;

  // What the last save, load, print job or export wrote, or why it failed:
  // the strip's last line.
  std::string lastMessage;

  FunctionKeyState functionKeys;
  bool quitRequested = false;  // a confirmed "q": the main loop ends
};

}  // namespace shell
