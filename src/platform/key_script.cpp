// Parsing key scripts.
#include "platform/key_script.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/host.h"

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
    if (const auto it = namedKeys().find(name); close != std::string::npos && it != namedKeys().end()) {
      out.items.push_back({it->second});
    } else if (close != std::string::npos && parseWait(name, seconds)) {
      out.items.push_back({std::string(), seconds});
    } else if (close != std::string::npos && parsePolls(name, polls)) {
      out.items.push_back({std::string(), 0, polls});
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
