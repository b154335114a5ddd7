// The calculator screen: the box, its help texts, the four fields with their
// underlines, the keys, and the result rows.
#include "calculator/calculator_screen.h"

#include <array>
#include <string>

#include "calculator/complex_math.h"
#include "model/keep_finite.h"
#include "output/hardcopy.h"
#include "output/number_text.h"
#include "state/app.h"
#include "ui/chart_bands.h"
#include "ui/entry_field.h"
#include "ui/keyboard.h"
#include "ui/text_output.h"

namespace calculator {

namespace {

struct HelpLine {
  int row;
  int col;
  const char* text;
};

constexpr int kHelpLines = 12;

// Written over the chart above and below the box; the chart bands put back
// what was under them.
constexpr std::array<HelpLine, kHelpLines> kEnglishHelp = {{
    {3, 18, "COMPLEX NUMBERS CALCULATOR"},
    {5, 12, "$    -> quit the calculator"},
    {6, 12, "E    -> result = EXP(first term)"},
    {7, 12, "L    -> result = LN (first term)"},
    {8, 10, "enter  -> enable the selected field"},
    {18, 12, "N    -> copy the result to the first term"},
    {19, 12, "D    -> copy the result to the second term"},
    {20, 12, ">    -> change mode at the first term"},
    {21, 12, "<    -> change mode at the second term"},
    {22, 12, "\\    -> select the field vertically"},
    {23, 11, "tab   -> select the field orizontally"},
    {24, 10, "space  -> select the field sequentially"},
}};

constexpr std::array<HelpLine, kHelpLines> kItalianHelp = {{
    {3, 16, "CALCOLATRICE A NUMERI COMPLESSI"},
    {5, 12, "$    -> abbandona la calcolatrice"},
    {6, 12, "E    -> risultato = EXP(primo termine)"},
    {7, 12, "L    -> risultato = LN(primo termine)"},
    {8, 10, "enter  -> attiva il campo selezionato"},
    {18, 12, "N    -> copia il risultato al primo termine"},
    {19, 12, "D    -> copia il risultato al secondo termine"},
    {20, 12, ">    -> cambia modo per il primo termine"},
    {21, 12, "<    -> cambia modo per il secondo termine"},
    {22, 12, "\\    -> seleziona campo verticale"},
    {23, 11, "tab   -> seleziona campo orizzontale"},
    {24, 10, "spazio -> seleziona campo a rotazione"},
}};

// A term is one row: its first field from column 3, its second from column
// 33, its mode letter ("i" rectangular, "f" polar) at column 57.
struct Term {
  int row;
  double CalculatorState::*a;
  double CalculatorState::*b;
  double CalculatorState::*mode;
};

constexpr Term kFirstTerm = {10, &CalculatorState::firstTermA, &CalculatorState::firstTermB,
                             &CalculatorState::firstTermMode};
constexpr Term kSecondTerm = {12, &CalculatorState::secondTermA, &CalculatorState::secondTermB,
                              &CalculatorState::secondTermMode};

constexpr int kFirstCol = 3, kSecondCol = 33, kLetterCol = 57;
const std::string kBlankRow(54, ' ');  // columns 3..56

// A number field: its register, where it is typed and its underline, which
// lies in the text row below the value (screen pixels).
struct Field {
  int row;
  int entryCol;
  int entryLimit;
  int lineX1, lineX2, lineY;
  double CalculatorState::*value;
};

constexpr std::array<Field, 4> kFields = {{
    {10, 4, 22, 18, 202, 142, &CalculatorState::firstTermA},
    {10, 34, 52, 258, 442, 142, &CalculatorState::firstTermB},
    {12, 4, 22, 18, 202, 170, &CalculatorState::secondTermA},
    {12, 34, 52, 258, 442, 170, &CalculatorState::secondTermB},
}};

constexpr int kUnderlineColour = 12;
constexpr int kBoxColour = 14;

const Field* fieldAt(int16_t index) {
  return index >= 0 && index < static_cast<int16_t>(kFields.size()) ? &kFields[index] : nullptr;
}

void printNumber(App& app, int row, int col, double value) {
  ui::printAt(app.screen, row, col, output::freeFormNumber(value));
}

// The mode letter of a term; a mode that is neither 0 nor 1 shows none.
void printModeLetter(App& app, int row, double mode) {
  if (mode == 0) ui::printAt(app.screen, row, kLetterCol, "i");
  else if (mode == 1) ui::printAt(app.screen, row, kLetterCol, "f");
}

void showTerm(App& app, const Term& term) {
  const CalculatorState& c = app.calc;
  ui::printAt(app.screen, term.row, kFirstCol, kBlankRow);
  printNumber(app, term.row, kFirstCol, c.*term.a);
  printNumber(app, term.row, kSecondCol, c.*term.b);
  printModeLetter(app, term.row, c.*term.mode);
}

void drawUnderline(App& app, int16_t index, int colour) {
  if (const Field* f = fieldAt(index)) app.screen.line(f->lineX1, f->lineY, f->lineX2, f->lineY, colour);
}

void selectField(App& app, int16_t next) {
  drawUnderline(app, app.calc.calcField, 0);
  app.calc.calcField = next;
  drawUnderline(app, next, kUnderlineColour);
}

// Space: 0, 1, 2, 3 and round again; tab: 0 and 1, 2 and 3 exchange;
// "\": 0 and 2, 1 and 3 exchange. A field outside 0..3 goes to 0.
int16_t nextInSequence(int16_t f) { return static_cast<int16_t>(f >= 0 && f < 3 ? f + 1 : 0); }
int16_t nextHorizontally(int16_t f) { return fieldAt(f) ? static_cast<int16_t>(f ^ 1) : 0; }
int16_t nextVertically(int16_t f) { return fieldAt(f) ? static_cast<int16_t>(f ^ 2) : 0; }

// The fault of a step that cannot be computed: the banner, a beep, a second's
// pause and a second beep. The key loop goes on.
void calculatorFault(App& app) {
  showCalcError(app);
  app.host.beep();
  app.host.pause(1);
  app.host.beep();
}

// The result in both forms. A result reaches the registers only when its
// magnitude is a number too, so nothing here can fail.
void showResult(App& app) {
  const Complex result{app.calc.resultRe, app.calc.resultIm};
  ui::printAt(app.screen, 14, kFirstCol, kBlankRow + "i");
  printNumber(app, 14, kFirstCol, result.re);
  printNumber(app, 14, kSecondCol, result.im);
  ui::printAt(app.screen, 16, kFirstCol, std::string(26, ' ') + "m" + std::string(27, ' ') + "f");
  printNumber(app, 16, kFirstCol, magnitude(result));
  if (result.re == 0 && result.im == 0) return;
  printNumber(app, 16, kSecondCol, resultAngle(result));
}

void showOperatorAndCompute(App& app) {
  const std::string& op = app.calc.calcOperator;
  if (op == "+" || op == "-" || op == "*" || op == "/") ui::printAt(app.screen, 11, 28, " " + op + " ");
  else if (op == "E") ui::printAt(app.screen, 11, 28, "EXP");
  else if (op == "L") ui::printAt(app.screen, 11, 28, "LN ");
  ui::printAt(app.screen, 13, 29, "=");
  ui::printAt(app.screen, 15, 29, "=");
  computeResult(app);
}

// "N" and "D": the result becomes the term, in rectangular form.
void copyResult(App& app, const Term& term) {
  CalculatorState& c = app.calc;
  ui::printAt(app.screen, term.row, kFirstCol, kBlankRow);
  printNumber(app, term.row, kFirstCol, c.resultRe);
  printNumber(app, term.row, kSecondCol, c.resultIm);
  ui::printAt(app.screen, term.row, kLetterCol, "i");
  c.*term.a = c.resultRe;
  c.*term.b = c.resultIm;
  if (c.*term.mode == 1) c.*term.mode = 0;
  computeResult(app);
}

// ">" and "<": the same two numbers read in the other form.
void toggleMode(App& app, const Term& term) {
  double& mode = app.calc.*term.mode;
  if (mode == 0) mode = 1;
  else if (mode == 1) mode = 0;
  printModeLetter(app, term.row, mode);
  computeResult(app);
}

// Enter: the selected field is cleared and typed anew; the typed characters
// stay as they are, an empty entry stores 0.
void editField(App& app) {
  const Field* f = fieldAt(app.calc.calcField);
  if (!f) return;
  ui::printAt(app.screen, f->row, f->entryCol - 1, std::string(f->entryLimit - f->entryCol + 5, ' '));
  app.shell.entryRow = f->row;
  app.shell.entryCol = f->entryCol;
  app.shell.entryColLimit = f->entryLimit;
  ui::numericEntry(app);
  model::keepFinite(app.calc.*f->value, app.shell.entryValue);
  computeResult(app);
}

void handleKey(App& app, const std::string& key) {
  if (key.size() != 1) return;
  switch (key[0]) {
    case 'N': return copyResult(app, kFirstTerm);
    case 'D': return copyResult(app, kSecondTerm);
    case 'W':
      output::printScreenHardcopy(app);
      // The underlines are drawn in screen pixels.
      return app.screen.setViewportWholeScreen();
    case '>': return toggleMode(app, kFirstTerm);
    case '<': return toggleMode(app, kSecondTerm);
    case 'E':
    case 'L':
    case '+':
    case '-':
    case '*':
    case '/':
      app.calc.calcOperator = key;
      return showOperatorAndCompute(app);
    case ' ': return selectField(app, nextInSequence(app.calc.calcField));
    case platform::keys::kTab: return selectField(app, nextHorizontally(app.calc.calcField));
    case '\\': return selectField(app, nextVertically(app.calc.calcField));
    case platform::keys::kEnter: return editField(app);
    default: return;
  }
}

void drawCalculator(App& app) {
  app.screen.fillBox(7, 117, 463, 232, 0);
  app.screen.rect(8, 118, 462, 231, kBoxColour);
  app.screen.line(9, 175, 461, 175, kBoxColour);
  app.screen.line(9, 202, 461, 202, kBoxColour);
  app.screen.setTextColour(15);
  const auto& help = app.shell.language == "I" ? kItalianHelp : kEnglishHelp;
  for (const HelpLine& line : help) ui::printAt(app.screen, line.row, line.col, line.text);
  showTerm(app, kFirstTerm);
  showTerm(app, kSecondTerm);
  app.calc.calcField = 3;
  selectField(app, nextInSequence(app.calc.calcField));
  showOperatorAndCompute(app);
}

}  // namespace

void showCalcError(App& app) {
  ui::printAt(app.screen, 14, kFirstCol, app.msg.msgErrorBanner);
  ui::printAt(app.screen, 16, kFirstCol, app.msg.msgErrorBanner);
}

void computeResult(App& app) {
  CalculatorState& c = app.calc;
  const Complex first = rectangularForm(c.firstTermA, c.firstTermB, c.firstTermMode);
  const Complex second = rectangularForm(c.secondTermA, c.secondTermB, c.secondTermMode);
  const Outcome outcome = applyOperator(c.calcOperator, first, second, {c.resultRe, c.resultIm});
  switch (outcome.status) {
    case Status::ZeroDivisor:
    case Status::LogOfZero:
      app.host.beep();
      return showCalcError(app);
    case Status::Fault: return calculatorFault(app);
    case Status::Ok: break;
  }
  c.resultRe = outcome.value.re;
  c.resultIm = outcome.value.im;
  showResult(app);
}

void openCalculator(App& app) {
  // Leaves the whole screen as the viewport: everything below is drawn in
  // screen pixels.
  ui::saveChartBands(app);
  drawCalculator(app);
  for (;;) {
    const std::string key = ui::pollKey(app);
    if (key.empty()) {
      app.host.idle();
      continue;
    }
    if (key == "$") break;
    handleKey(app, key);
  }
  app.shell.entryColLimit = 79;
  ui::restoreChartBands(app);
}

}  // namespace calculator
