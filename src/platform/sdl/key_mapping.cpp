// The keyboard mapping table of the window back end, the UTF-8 to code page
// 437 conversion of typed text, and the mouse at pixels of the picture.
#include "platform/sdl/key_mapping.h"

#include <cstdint>

#include "platform/host.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/typed_text.h"

namespace platform::sdl {

namespace {

// What an entry needs besides its key; Nothing matches whatever modifiers are held.
enum class Needs { Nothing, Ctrl, NumLockOff };

struct PressMapping {
  SDL_Keycode key;
  Needs needs;
  std::string text;
};

const std::vector<PressMapping>& pressTable() {
  static const std::vector<PressMapping> table = {
      {SDLK_RETURN, Needs::Nothing, std::string(1, keys::kEnter)},
      {SDLK_KP_ENTER, Needs::Nothing, std::string(1, keys::kEnter)},
      {SDLK_ESCAPE, Needs::Nothing, std::string(1, keys::kEsc)},
      {SDLK_BACKSPACE, Needs::Nothing, std::string(1, keys::kBackspace)},
      {SDLK_TAB, Needs::Nothing, std::string(1, keys::kTab)},
      {SDLK_UP, Needs::Nothing, keys::extended(keys::kScanUp)},
      {SDLK_DOWN, Needs::Nothing, keys::extended(keys::kScanDown)},
      {SDLK_LEFT, Needs::Nothing, keys::extended(keys::kScanLeft)},
      {SDLK_RIGHT, Needs::Nothing, keys::extended(keys::kScanRight)},
      {SDLK_KP_8, Needs::NumLockOff, keys::extended(keys::kScanUp)},
      {SDLK_KP_2, Needs::NumLockOff, keys::extended(keys::kScanDown)},
      {SDLK_KP_4, Needs::NumLockOff, keys::extended(keys::kScanLeft)},
      {SDLK_KP_6, Needs::NumLockOff, keys::extended(keys::kScanRight)},
      {SDLK_F1, Needs::Nothing, keys::functionKey(1)},
      {SDLK_F2, Needs::Nothing, keys::functionKey(2)},
      {SDLK_F3, Needs::Nothing, keys::functionKey(3)},
      {SDLK_F4, Needs::Nothing, keys::functionKey(4)},
      {SDLK_F5, Needs::Nothing, keys::functionKey(5)},
      {SDLK_F6, Needs::Nothing, keys::functionKey(6)},
      {SDLK_F7, Needs::Nothing, keys::functionKey(7)},
      {SDLK_F8, Needs::Nothing, keys::functionKey(8)},
      {SDLK_F9, Needs::Nothing, keys::functionKey(9)},
      {SDLK_F10, Needs::Nothing, keys::functionKey(10)},
      {SDLK_F11, Needs::Nothing, keys::extended(keys::kScanF11)},
      {SDLK_F12, Needs::Nothing, keys::extended(keys::kScanF12)},
      {SDLK_DELETE, Needs::Nothing, keys::extended(keys::kScanDelete)},
      {SDLK_KP_PERIOD, Needs::NumLockOff, keys::extended(keys::kScanDelete)},
      {SDLK_p, Needs::Ctrl, std::string(1, keys::kCtrlP)},
      {SDLK_r, Needs::Ctrl, std::string(1, keys::kCtrlR)},
      {SDLK_s, Needs::Ctrl, std::string(1, keys::kCtrlS)},
      {SDLK_e, Needs::Ctrl, std::string(1, keys::kCtrlE)},
      {SDLK_o, Needs::Ctrl, std::string(1, keys::kCtrlO)},
      {SDLK_z, Needs::Ctrl, std::string(1, keys::kCtrlZ)},
      {SDLK_y, Needs::Ctrl, std::string(1, keys::kCtrlY)},
  };
  return table;
}

// Decodes one UTF-8 sequence at `p`, advancing it; -1 for a malformed one.
char32_t nextCodePoint(const unsigned char*& p) {
  const unsigned char lead = *p++;
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) return lead;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return static_cast<char32_t>(-1);
  }
  for (int i = 0; i < extra; ++i) {
    if ((*p & 0xC0) != 0x80) return static_cast<char32_t>(-1);  // also stops at the terminator
    cp = (cp << 6) | (*p++ & 0x3F);
  }
  return cp;
}

}  // namespace

std::string keyTextOfPress(SDL_Keycode key, Uint16 modifiers) {
  for (const PressMapping& m : pressTable()) {
    if (m.key != key) continue;
    if (m.needs == Needs::Ctrl && (modifiers & KMOD_CTRL) == 0) continue;
    if (m.needs == Needs::NumLockOff && (modifiers & KMOD_NUM) != 0) continue;
    return m.text;
  }
  return "";
}

std::vector<std::string> keyTextsOfTypedText(const char* utf8) {
  std::vector<std::string> keys;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p != 0) {
    const uint8_t code = cp437CodeOfTyped(nextCodePoint(p));
    if (code != 0) keys.emplace_back(1, static_cast<char>(code));
  }
  return keys;
}

bool typedTextDropped(Uint16 modifiers) {
  return ((modifiers & KMOD_CTRL) != 0) != ((modifiers & KMOD_ALT) != 0);
}

std::optional<SDL_Point> framePixelAt(const PictureArea& area, int x, int y) {
  const SDL_Rect& r = area.rect;
  if (r.w <= 0 || r.h <= 0 || x < r.x || y < r.y || x >= r.x + r.w || y >= r.y + r.h) return std::nullopt;
  // The inverse of the stretch: the frame pixel under the window pixel's
  // centre, one of the two the presenter blends there.
  const auto along = [](int offset, int windowPixels, int framePixels) {
    return static_cast<int>((2LL * offset + 1) * framePixels / (2LL * windowPixels));
  };
  return SDL_Point{along(x - r.x, r.w, kScreenWidth), along(y - r.y, r.h, area.frameRows)};
}

namespace {

std::string mouseText(MouseEvent::Kind kind, int notches, int x, int y, const PictureArea& area,
                      Uint16 modifiers) {
  const std::optional<SDL_Point> pixel = framePixelAt(area, x, y);
  if (!pixel) return "";
  return keys::mouse(MouseEvent{kind, pixel->x, pixel->y, notches, (modifiers & KMOD_SHIFT) != 0});
}

}  // namespace

std::string keyTextOfButton(Uint8 button, int x, int y, const PictureArea& area, Uint16 modifiers) {
  if (button == SDL_BUTTON_LEFT) return mouseText(MouseEvent::Kind::Left, 0, x, y, area, modifiers);
  if (button == SDL_BUTTON_RIGHT) return mouseText(MouseEvent::Kind::Right, 0, x, y, area, modifiers);
  return "";
}

std::string keyTextOfWheel(int steps, Uint32 direction, int x, int y, const PictureArea& area, Uint16 modifiers) {
  // SDL counts a step away from the user as positive, unless the system
  // flips the wheel ("natural" scrolling), when it says so.
  const int notches = direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps;
  if (notches == 0) return "";
  return mouseText(MouseEvent::Kind::Wheel, notches, x, y, area, modifiers);
}

}  // namespace platform::sdl
