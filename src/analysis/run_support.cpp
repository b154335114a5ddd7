// The pieces the analyses share.
#include "analysis/run_support.h"

#include <cstdint>

#include "chart/markers.h"
#include "output/number_text.h"
#include "shell/app.h"
#include "shell/entry_field.h"
#include "shell/keyboard.h"

namespace analysis {

namespace {
constexpr int kEscRow = 24, kPanelColumn = 60;
}  // namespace

void showEscLine(App& app) { shell::printAt(app, kEscRow, kPanelColumn, app.msg.msgEscToQuit); }

void clearEscLine(App& app) { shell::printAt(app, kEscRow, kPanelColumn, kBlankLine); }

void toggleCursor(App& app) { chart::invertAll(app, app.chart.cursorX, app.chart.cursorY); }

std::string countText(double count) {
  if (!(count >= 0 && count < 1e15) || count != static_cast<double>(static_cast<int64_t>(count)))
    return output::freeFormNumber(count);
  char digits[24];
  int n = sizeof digits;
  digits[--n] = ' ';
  auto whole = static_cast<int64_t>(count);
  do {
    digits[--n] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  digits[--n] = ' ';
  return std::string(digits + n, digits + sizeof digits);
}

void TextField::show(App& app, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (i < shown_.size() && shown_[i] == text[i]) continue;
    app.screen.locate(row_, col_ + static_cast<int>(i));
    app.screen.print(std::string(1, text[i]));
    if (i < shown_.size())
      shown_[i] = text[i];
    else
      shown_ += text[i];
  }
  app.screen.locate(row_, col_ + static_cast<int>(text.size()));
}

bool escapePressed(App& app) {
  const std::string key = shell::pollKey(app);
  return key.size() == 1 && key[0] == platform::keys::kEsc;
}

}  // namespace analysis
