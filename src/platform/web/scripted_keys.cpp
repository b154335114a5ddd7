// Taking the keys of a script poll by poll, as the headless runner does.
#include "platform/web/scripted_keys.h"

#include <algorithm>
#include <utility>

#include "platform/host.h"

namespace platform::web {

std::string ScriptedKeys::add(const std::string& script) {
  ParsedScript parsed = parseKeyScript(script);
  if (!parsed.error.empty()) return parsed.error;
  const auto waits = [](const ScriptItem& item) { return item.waitSeconds > 0; };
  if (std::any_of(parsed.items.begin(), parsed.items.end(), waits)) {
    return "key script: <wait:S> needs the headless runner's clock; the page takes only keys and <polls:N>";
  }
  items_.insert(items_.end(), std::make_move_iterator(parsed.items.begin()),
                std::make_move_iterator(parsed.items.end()));
  return {};
}

std::string ScriptedKeys::poll() {
  while (!items_.empty()) {
    ScriptItem& head = items_.front();
    if (!head.key.empty()) {
      std::string key = std::move(head.key);
      items_.pop_front();
      return key;
    }
    if (head.emptyPolls > 0) {
      if (--head.emptyPolls == 0) items_.pop_front();
      return {};
    }
    items_.pop_front();  // <polls:0>, or a wait of nothing
  }
  return {};
}

std::string ScriptedKeys::takeFunctionKey() {
  if (items_.empty() || keys::functionKeyNumber(items_.front().key) == 0) return {};
  return poll();
}

}  // namespace platform::web
