// The keyboard mapping table of the browser back end, and the mouse at
// pixels of the canvas's picture.
#include "platform/web/key_mapping.h"

#include <cmath>
#include <vector>

#include "platform/host.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/typed_text.h"

namespace platform::web {

namespace {

// Turns one browser key event into a key text in two stages: a table of named keys and ctrl
// commands is searched first, and a key without a matching row falls back to its typed character,
// converted to code page 437. Table rows thus win over typed text, and an empty result means the
// key gives nothing.
struct PressMapping {
  const char* key;  // the event's key value
  bool needsCtrl;
  std::string text;
};

const std::vector<PressMapping>& pressTable() {
  static const std::vector<PressMapping> table = {
      {"Enter", false, std::string(1, keys::kEnter)},
      {"Escape", false, std::string(1, keys::kEsc)},
      {"Backspace", false, std::string(1, keys::kBackspace)},
      {"Tab", false, std::string(1, keys::kTab)},
      {"ArrowUp", false, keys::extended(keys::kScanUp)},
      {"ArrowDown", false, keys::extended(keys::kScanDown)},
      {"ArrowLeft", false, keys::extended(keys::kScanLeft)},
      {"ArrowRight", false, keys::extended(keys::kScanRight)},
      {"F1", false, keys::functionKey(1)},
      {"F2", false, keys::functionKey(2)},
      {"F3", false, keys::functionKey(3)},
      {"F4", false, keys::functionKey(4)},
      {"F5", false, keys::functionKey(5)},
      {"F6", false, keys::functionKey(6)},
      {"F7", false, keys::functionKey(7)},
      {"F8", false, keys::functionKey(8)},
      {"F9", false, keys::functionKey(9)},
      {"F10", false, keys::functionKey(10)},
      {"F11", false, keys::extended(keys::kScanF11)},
      {"F12", false, keys::extended(keys::kScanF12)},
      {"Delete", false, keys::extended(keys::kScanDelete)},
      {"o", true, std::string(1, keys::kCtrlO)},
      {"O", true, std::string(1, keys::kCtrlO)},
      {"p", true, std::string(1, keys::kCtrlP)},
      {"P", true, std::string(1, keys::kCtrlP)},
      {"r", true, std::string(1, keys::kCtrlR)},
      {"R", true, std::string(1, keys::kCtrlR)},
      {"s", true, std::string(1, keys::kCtrlS)},
      {"S", true, std::string(1, keys::kCtrlS)},
      {"e", true, std::string(1, keys::kCtrlE)},
      {"E", true, std::string(1, keys::kCtrlE)},
      {"z", true, std::string(1, keys::kCtrlZ)},
      {"Z", true, std::string(1, keys::kCtrlZ)},
      {"y", true, std::string(1, keys::kCtrlY)},
      {"Y", true, std::string(1, keys::kCtrlY)},
  };
  return table;
}

}  // namespace

std::string keyTextOfBrowserKey(const std::string& key, char32_t typed, bool ctrl, bool alt) {
  for (const PressMapping& m : pressTable()) {
    if (key != m.key) continue;
    // Without ctrl the row is passed over, so a plain "p" reaches the typed character below.
    if (m.needsCtrl && !ctrl) continue;
    return m.text;
  }
  // Exactly one of ctrl and alt makes a command key, which types nothing; both together can be
  // AltGr and still type.
  if (typed == 0 || ctrl != alt) return "";
  const uint8_t code = cp437CodeOfTyped(typed);
  return code != 0 ? std::string(1, static_cast<char>(code)) : std::string();
}

int WheelNotches::take(double deltaX, double deltaY, int deltaMode, bool shift) {
  const double delta = deltaY != 0 ? deltaY : (shift ? deltaX : 0);
  // One wheel step in the event's unit.
  const double step = deltaMode == 2 ? 1 : deltaMode == 1 ? 3 : 100;
  const double steps = -delta / step;  // away from the user is positive
  if (!std::isfinite(steps) || steps == 0) return 0;
  if (std::fabs(steps) >= 0.5) {
    residual_ = 0;
    const double whole = std::fmax(1, std::round(std::fabs(steps)));
    return static_cast<int>(std::fmin(whole, 100)) * (steps > 0 ? 1 : -1);
  }
  if ((residual_ > 0) != (steps > 0)) residual_ = 0;  // turned back
  residual_ += steps;
  if (std::fabs(residual_) < 0.5) return 0;
  const int notch = residual_ > 0 ? 1 : -1;
  residual_ = 0;
  return notch;
}

std::string keyTextOfPageMouse(const PageMouse& mouse, int frameRows, WheelNotches& wheel) {
  if (!(mouse.width > 0 && mouse.height > 0 && mouse.x >= 0 && mouse.y >= 0 && mouse.x < mouse.width &&
        mouse.y < mouse.height))
    return "";
  // The canvas is the picture, stretched: back to its pixels.
  const int x = static_cast<int>(std::floor(mouse.x * kScreenWidth / mouse.width));
  const int y = static_cast<int>(std::floor(mouse.y * frameRows / mouse.height));
  if (x >= kScreenWidth || y >= frameRows) return "";
  MouseEvent e{MouseEvent::Kind::Left, x, y, 0, mouse.shift};
  if (mouse.kind == PageMouse::Kind::Wheel) {
    e.kind = MouseEvent::Kind::Wheel;
    e.notches = wheel.take(mouse.deltaX, mouse.deltaY, mouse.deltaMode, mouse.shift);
    if (e.notches == 0) return "";
  } else if (mouse.button == 2) {
    e.kind = MouseEvent::Kind::Right;
  } else if (mouse.button != 0) {
    return "";
  }
  return keys::mouse(e);
}

}  // namespace platform::web
