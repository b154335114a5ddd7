// The pieces the analyses share.
#include "analysis/run_support.h"

#include <cstdint>
#include <cstring>

#include "chart/markers.h"
#include "output/number_text.h"
#include "platform/whole_number.h"
#include "state/app.h"
#include "state/chart_state.h"
#include "ui/element_panel.h"
#include "ui/keyboard.h"
#include "ui/text_output.h"

namespace analysis {

namespace {
constexpr int kEscRow = 24;
}  // namespace

void showEscLine(App& app) { ui::printAt(app.screen, kEscRow, ui::kPanelColumn, app.msg.msgEscToQuit); }

void clearEscLine(App& app) { ui::printAt(app.screen, kEscRow, ui::kPanelColumn, kBlankLine); }

void toggleCursor(App& app) { model::invertAll(app.screen, app.chart.cursorX, app.chart.cursorY); }

namespace {

constexpr double kLargestCount = 999999999999999;  // the largest whole number below 1e15

// The digits of a whole count from 0 below 1e15 between a blank sign column
// and a blank, ending at `end`; the start of the text, or nullptr for any
// other count.
char* countDigits(double count, char* end) {
  if (!platform::isWholeNumberIn(count, 0, kLargestCount)) return nullptr;
  char* p = end;
  *--p = ' ';
  auto whole = static_cast<int64_t>(count);
  do {
    *--p = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  *--p = ' ';
  return p;
}

}  // namespace

std::string countText(double count) {
  char digits[24];
  char* start = countDigits(count, digits + sizeof digits);
  if (start == nullptr) return output::freeFormNumber(count);
  return std::string(start, digits + sizeof digits);
}

void TextField::show(App& app, const std::string& text) { show(app, text.data(), text.size()); }

void TextField::show(App& app, const char* text, size_t size) {
  countShown_ = false;
  if (size > kLongest) size = kLongest;
  for (size_t i = 0; i < size; ++i) {
    if (i < size_ && shown_[i] == text[i]) continue;
    app.screen.locate(row_, col_ + static_cast<int>(i));
    app.screen.printChar(text[i]);
    shown_[i] = text[i];
  }
  if (size > size_) size_ = size;
  app.screen.locate(row_, col_ + static_cast<int>(size));
}

void TextField::showCount(App& app, double count) {
  if (countShown_ && count == count_) {
    app.screen.locate(row_, col_ + static_cast<int>(size_));
    return;
  }
  char digits[24];
  const char* start = countDigits(count, digits + sizeof digits);
  if (start == nullptr) {
    show(app, countText(count));
    return;
  }
  const auto size = static_cast<size_t>(digits + sizeof digits - start);
  show(app, start, size);
  // The field shows the count exactly when its text covers all it printed.
  countShown_ = size == size_;
  count_ = count;
}

bool stepSeen(App& app) {
  const bool seen = app.host.seenAtNextPoll();
  // The warning of the full buffer comes with the mark of its last row but one.
  return seen || app.chart.markCount + 1 >= chart::kMarkBufferRows - 1;
}

bool escapePressed(App& app) {
  const std::string key = ui::pollKey(app);
  return key.size() == 1 && key[0] == platform::keys::kEsc;
}

}  // namespace analysis
