// Parsing key scripts.
#include "platform/key_script.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/host.h"
#include "platform/mouse.h"

namespace platform {

namespace {

const std::map<std::string, std::string>& namedKeys() {
  static const std::map<std::string, std::string> names = [] {
    std::map<std::string, std::string> m = {
        {"Enter", std::string(1, keys::kEnter)},    {"Esc", std::string(1, keys::kEsc)},
        {"BS", std::string(1, keys::kBackspace)},   {"Tab", std::string(1, keys::kTab)},
        {"Up", keys::extended(keys::kScanUp)},      {"Down", keys::extended(keys::kScanDown)},
        {"Left", keys::extended(keys::kScanLeft)},  {"Right", keys::extended(keys::kScanRight)},
        {"Ctrl-P", std::string(1, keys::kCtrlP)},   {"Ctrl-R", std::string(1, keys::kCtrlR)},
        {"Ctrl-S", std::string(1, keys::kCtrlS)},   {"lt", "<"},
        {"Ctrl-O", std::string(1, keys::kCtrlO)},
        {"Ctrl-E", std::string(1, keys::kCtrlE)},   {"F11", keys::extended(keys::kScanF11)},
        {"gt", ">"},
        {"Ctrl-Z", std::string(1, keys::kCtrlZ)},   {"Ctrl-Y", std::string(1, keys::kCtrlY)},
        {"Del", keys::extended(keys::kScanDelete)}, {"F12", keys::extended(keys::kScanF12)},
    };
    for (int n = 1; n <= 10; ++n) m["F" + std::to_string(n)] = keys::functionKey(n);
    return m;
  }();
  return names;
}

// "wait:S" with S a non-negative decimal number of seconds.
bool parseWait(const std::string& name, double& seconds) {
  if (name.rfind("wait:", 0) != 0) return false;
  const std::string number = name.substr(5);
  if (number.empty()) return false;
  char* end = nullptr;
  seconds = std::strtod(number.c_str(), &end);
  return end && *end == '\0' && std::isfinite(seconds) && seconds >= 0;
}

// "polls:N" with N one or more digits, at most kMostPolls.
bool parsePolls(const std::string& name, long& polls) {
  constexpr long kMostPolls = 2000000000;
  if (name.rfind("polls:", 0) != 0) return false;
  const std::string number = name.substr(6);
  if (number.empty() || number.size() > 10) return false;
  polls = 0;
  for (const char c : number) {
    if (c < '0' || c > '9') return false;
    polls = polls * 10 + (c - '0');
  }
  return polls <= kMostPolls;
}

// A whole number with an optional minus sign, within +-1000000.
bool parseInt(const std::string& text, int& value) {
  if (text.empty() || text.size() > 8) return false;
  size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  if (v > 1000000) return false;
  value = static_cast<int>(text[0] == '-' ? -v : v);
  return true;
}

// "click:X,Y", "rclick:X,Y", "wheel:X,Y,N" and "shift-wheel:X,Y,N" as the
// mouse key text of that event.
bool parseMouse(const std::string& name, std::string& key) {
  const size_t colon = name.find(':');
  if (colon == std::string::npos) return false;
  const std::string what = name.substr(0, colon);
  MouseEvent e;
  int fields = 2;
  if (what == "click") {
    e.kind = MouseEvent::Kind::Left;
  } else if (what == "rclick") {
    e.kind = MouseEvent::Kind::Right;
  } else if (what == "wheel" || what == "shift-wheel") {
    e.kind = MouseEvent::Kind::Wheel;
    e.shift = what == "shift-wheel";
    fields = 3;
  } else {
    return false;
  }
  int values[3] = {0, 0, 0};
  size_t from = colon + 1;
  for (int f = 0; f < fields; ++f) {
    const size_t comma = f + 1 < fields ? name.find(',', from) : name.size();
    if (comma == std::string::npos || !parseInt(name.substr(from, comma - from), values[f])) return false;
    from = comma + 1;
  }
  e.x = values[0];
  e.y = values[1];
  e.notches = values[2];
  key = keys::mouse(e);
  return true;
}

}  // namespace

ParsedScript parseKeyScript(const std::string& text) {
  ParsedScript out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || c == '\r') continue;
    if (c != '<') {
      out.items.push_back({std::string(1, c)});
      continue;
    }
    const size_t close = text.find('>', i);
    const std::string name = close == std::string::npos ? std::string() : text.substr(i + 1, close - i - 1);
    double seconds = 0;
    long polls = 0;
    std::string mouseKey;
    if (const auto it = namedKeys().find(name); close != std::string::npos && it != namedKeys().end()) {
      out.items.push_back({it->second});
    } else if (close != std::string::npos && parseWait(name, seconds)) {
      out.items.push_back({std::string(), seconds});
    } else if (close != std::string::npos && parsePolls(name, polls)) {
      out.items.push_back({std::string(), 0, polls});
    } else if (close != std::string::npos && parseMouse(name, mouseKey)) {
      out.items.push_back({mouseKey});
    } else if (close != std::string::npos && name.rfind("drop:", 0) == 0 && name.size() > 5) {
      out.items.push_back({std::string(), 0, 0, name.substr(5)});
    } else {
      out.items.clear();
      out.error = "key script: '<' at position " + std::to_string(i + 1) +
                  " does not start a key name (write <lt> for the character)";
      return out;
    }
    i = close;
  }
  return out;
}

}  // namespace platform
