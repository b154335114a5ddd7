// Key polling with the function-key trap, and the waiting loops.
#include "ui/keyboard.h"

#include "platform/mouse.h"
#include "state/app.h"

namespace ui {

std::string pollKey(App& app, bool withMouse) {
  std::string key = app.host.poll();
  if (!withMouse && platform::keys::isMouse(key)) key.clear();
  shell::FunctionKeyState& fk = app.shell.functionKeys;
  if (fk.armed && !key.empty()) {
    if (const int n = platform::keys::functionKeyNumber(key)) {
      fk.pending[n - 1] = true;
      key.clear();
    }
  }
  return key;  // the one text returned, built in place
}

std::string waitKey(App& app) {
  for (;;) {
    std::string key = pollKey(app);
    if (!key.empty()) return key;
    app.host.idle();
  }
}

std::string waitKeyFor(App& app, double seconds) {
  const double start = app.host.now();
  for (;;) {
    std::string key = pollKey(app);
    if (!key.empty()) return key;
    if (app.host.now() - start >= seconds) return {};
    app.host.idleUntil(start + seconds);
  }
}

std::string keyEcho(const std::string& key) {
  if (key.size() != 1) return " ";
  const unsigned char c = static_cast<unsigned char>(key[0]);
  return c < 32 || c == 127 ? " " : key;
}

}  // namespace ui
