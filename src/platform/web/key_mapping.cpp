// The keyboard mapping table of the browser back end.
#include "platform/web/key_mapping.h"

#include <vector>

#include "platform/host.h"
#include "platform/typed_text.h"

namespace platform::web {

namespace {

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
  };
  return table;
}

}  // namespace

std::string keyTextOfBrowserKey(const std::string& key, char32_t typed, bool ctrl, bool alt) {
  for (const PressMapping& m : pressTable()) {
    if (key != m.key) continue;
    if (m.needsCtrl && !ctrl) continue;
    return m.text;
  }
  if (typed == 0 || ctrl != alt) return "";
  const uint8_t code = cp437CodeOfTyped(typed);
  return code != 0 ? std::string(1, static_cast<char>(code)) : std::string();
}

}  // namespace platform::web
