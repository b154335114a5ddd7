// The numeric entry field.
#include "ui/entry_field.h"

#include <cmath>

#include "state/app.h"
#include "ui/keyboard.h"
#include "ui/numeric_reader.h"

namespace ui {

namespace {

constexpr double kCaretQuarter = 0.25;  // seconds per caret colour
constexpr char kCaretChar = static_cast<char>(254);

bool accepted(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'E' || c == 'e'; }

// Draws the caret at the text position when its colour is due to change:
// light red in the first quarter second of each half-second cycle, yellow in
// the second. Drawing advances the text position, as any printing does.
void caretStep(App& app) {
  shell::ShellState& s = app.shell;
  const double elapsed = app.host.now() - s.caretBlink;
  const double phase = std::floor(elapsed / kCaretQuarter);
  if (phase != s.caretDrawnPhase) {
    s.caretDrawnPhase = phase;
    app.screen.setTextColour(std::fmod(phase, 2.0) == 0 ? 12 : 14);
    app.screen.print(std::string(1, kCaretChar));
  }
  app.screen.setTextColour(15);
}

void restartCaret(App& app) {
  app.shell.caretBlink = app.host.now();
  app.shell.caretDrawnPhase = -1;
}

int row(const App& app) { return static_cast<int>(app.shell.entryRow); }
int caret(const App& app) { return static_cast<int>(app.shell.caretCol); }



// One run of the field: from an empty field until Enter; leaves entryText.
// The next key; while none comes, the caret at (row, col) blinks and the
// host sleeps until its next change.
std::string keyWithCaret(App& app, int row, int col) {
  const shell::ShellState& s = app.shell;
  for (;;) {
    const std::string key = pollKey(app);
    app.screen.locate(row, col);
    caretStep(app);
    if (!key.empty()) return key;
    app.host.idleUntil(s.caretBlink + (s.caretDrawnPhase + 1) * kCaretQuarter);
  }
}

void typeField(App& app) {
  shell::ShellState& s = app.shell;
  restartCaret(app);
  s.entryText.clear();
  s.caretCol = s.entryCol;
  app.screen.locate(row(app), static_cast<int>(s.entryCol));
  caretStep(app);
  for (;;) {
    const std::string key = keyWithCaret(app, row(app), caret(app));
    if (key.size() != 1) continue;
    const char c = key[0];
    if (c == platform::keys::kEnter) break;
    if (c == platform::keys::kBackspace) {
      if (s.caretCol > s.entryCol) {
        s.caretCol -= 1;
        app.screen.locate(row(app), caret(app));
        restartCaret(app);
        caretStep(app);
        app.screen.print(" ");
      }
      continue;
    }
    if (!accepted(c)) continue;
    app.screen.locate(row(app), caret(app));
    const int slot = static_cast<int>(s.caretCol - s.entryCol);
    if (s.caretCol < s.entryColLimit && slot >= 0 && slot < static_cast<int>(s.entryCodes.size())) {
      s.entryCodes[slot] = static_cast<unsigned char>(c);
      s.caretCol += 1;
      app.screen.setTextColour(15);
      app.screen.print(std::string(1, c));
    }
  }
  app.screen.locate(row(app), caret(app));
  app.screen.print(" ");
  const int typed = static_cast<int>(s.caretCol - s.entryCol);
  for (int i = 0; i < typed; ++i) s.entryText += static_cast<char>(s.entryCodes[i]);
}

// The tail of `text` that fits in `width` - 1 columns, padded with spaces.
std::string shownTail(const std::string& text, int width) {
  const std::size_t room = static_cast<std::size_t>(width - 1);
  std::string tail = text.size() > room ? text.substr(text.size() - room) : text;
  return tail + std::string(room - tail.size(), ' ');
}

}  // namespace

std::optional<std::string> textEntry(App& app, int row, int col, int width, std::size_t maxLength) {
  std::string text;
  const auto caretColumn = [&] {
    const std::size_t room = static_cast<std::size_t>(width - 1);
    return col + static_cast<int>(text.size() < room ? text.size() : room);
  };
  const auto redraw = [&] {
    app.screen.setTextColour(15);
    app.screen.locate(row, col);
    app.screen.print(shownTail(text, width) + " ");
    restartCaret(app);
    app.screen.locate(row, caretColumn());
    caretStep(app);
  };
  redraw();
  for (;;) {
    const std::string key = keyWithCaret(app, row, caretColumn());
    if (key.size() != 1) continue;
    const char c = key[0];
    if (c == platform::keys::kEsc) return std::nullopt;
    if (c == platform::keys::kEnter) return text;
    if (c == platform::keys::kBackspace) {
      if (!text.empty()) text.pop_back();
    } else if (c >= ' ' && c <= '~' && text.size() < maxLength) {
      text += c;
    } else {
      continue;
    }
    redraw();
  }
}

void numericEntry(App& app) {
  shell::ShellState& s = app.shell;
  for (;;) {
    typeField(app);
    s.entryValue = numericReading(s.entryText);
    if (std::isfinite(s.entryValue)) return;
    // A number too large for a double is refused: a beep, the typed text is
    // cleared and the same field asks again. Nothing is stored, so a value
    // that cannot be represented never becomes 0 (which would also cancel
    // the dialogs where 0 cancels).
    app.host.beep();
    app.screen.locate(row(app), static_cast<int>(s.entryCol));
    app.screen.print(std::string(s.entryText.size(), ' '));
  }
}

}  // namespace ui
