// What the sweep, the Monte Carlo run and the automatic tuning share: the
// ESC line of row 24, the hidden cursor, the counters, and the one poll per
// step that looks for ESC.
#pragma once

#include <cstddef>
#include <string>

struct App;

namespace analysis {

// 19 blanks: how the analyses clear a line of the prompt area and row 24.
inline const std::string kBlankLine(19, ' ');

// The "press <ESC> to quit" text at row 24, column 60, and its removal.
void showEscLine(App& app);
void clearEscLine(App& app);

// Inverts all bits at the rounded cursor position: hides the cursor during a
// run and shows it again afterwards.
void toggleCursor(App& app);

// The free-form number text of a count. A whole number from 0 below 1e15 is
// written digit by digit (a blank sign column, the digits, a blank), as the
// number text writes it, without the general formatting: the counters are
// printed once per pass or trial.
std::string countText(double count);

// A text printed again and again at one place during a run (a counter, the
// frequency): only the characters that differ from what it printed last are
// drawn, which leaves the same screen because nothing else prints there
// while the run lasts. The text must fit in its row; the text position ends
// after it, as a print leaves it.
class TextField {
 public:
  static constexpr size_t kLongest = 80;

  TextField(int row, int col) : row_(row), col_(col) {}
  void show(App& app, const std::string& text);
  void show(App& app, const char* text, size_t size);
  // countText(count), written without building the text; a count the field
  // shows already costs nothing more than the move of the text position.
  void showCount(App& app, double count);
  // Something else printed over the field: the next show draws it whole.
  void forget() {
    size_ = 0;
    countShown_ = false;
  }

 private:
  int row_, col_;
  char shown_[kLongest];  // what the field's cells hold, as far as it printed them
  size_t size_ = 0;
  bool countShown_ = false;  // the field shows countText(count_)
  double count_ = 0;
};

// Whether a run's step prints the texts that only show its progress (the
// counters, the sweep's frequency and readouts): when the host says that the
// screen the step leaves can be seen, and always when the step may fill the
// mark buffer, whose warning holds the screen. The host is asked every step.
bool stepSeen(App& app);

// One poll that never waits: true when it found ESC. Any other key is
// dropped (an armed function key is kept pending, as every poll does).
bool escapePressed(App& app);

// Whether a step of a run tries to work out its pass and the next step's at
// once (model::evaluateTwoPasses). After a try that fails the next steps go
// one by one: 1, then 2, 4, ... up to 16 after tries that fail in a row, so
// that a chain that never pairs (an element at its physical limit, a node
// that is undefined) costs little more than passes made one at a time.
class PairTries {
 public:
  bool now() {
    if (skip_ == 0) return true;
    --skip_;
    return false;
  }
  void took(bool paired) {
    run_ = paired ? 0 : run_ == 0 ? 1 : run_ >= kMostSkipped ? kMostSkipped : 2 * run_;
    skip_ = run_;
  }

 private:
  static constexpr int kMostSkipped = 16;
  int skip_ = 0;  // steps still to go one by one
  int run_ = 0;   // how many steps the last failed try left to go one by one
};

}  // namespace analysis
