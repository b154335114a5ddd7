// The numeric reading, one character at a time: what the entry field's
// typed text and every number line of a net file are read with, in memory
// that does not grow with the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ui {

// Leading spaces, an optional sign ("-", and "+" too with `plusSigns`),
// digits with at most one ".", an optional exponent ("E" or "e", an optional
// sign, digits); reading stops at the first character that does not fit.
// shortText() is the number read as a text for strtod, or "" when no digit
// was read. It keeps the first kKeptDigits significant digits, a 1 after
// them when any later digit is not 0, and the decimal exponent of the whole:
// a halfway point between two doubles has at most 767 significant digits, so
// strtod gives from it the double (or the overflow) of the whole text.
class NumericReader {
 public:
  static constexpr std::size_t kKeptDigits = 800;
  explicit NumericReader(bool plusSigns = false) : plusSigns_(plusSigns) {}
  void take(char c);
  // Whether the reading has stopped: no further character changes it.
  bool ended() const { return state_ == State::Ended; }
  std::string shortText() const;

 private:
  enum class State { Blanks, Mantissa, ExponentSign, ExponentFirstDigit, ExponentDigits, Ended };
  bool isSign(char c) const { return c == '-' || (plusSigns_ && c == '+'); }

  bool plusSigns_;
  State state_ = State::Blanks;
  char sign_ = 0;
  bool anyDigit_ = false, point_ = false, laterDigit_ = false;
  std::string digits_;  // the first significant digits
  int64_t scale_ = 0;   // the mantissa is digits_ times 10 to this
  bool exponentNegative_ = false, exponentRead_ = false;
  int64_t exponent_ = 0;  // stops growing far beyond any exponent that changes a double
};

// The number a typed text stands for: leading spaces, an optional "-",
// digits with at most one ".", an optional exponent ("E" or "e", an optional
// "-", digits); reading stops at the first character that does not fit. No
// digit reads as 0; a number too large for a double reads as an infinity.
double numericReading(const std::string& text);

// What the numeric reading reads in a text, as a short number text for
// strtod (NumericReader::shortText), or "" when it has no digit. With
// `plusSigns` a "+" is taken where a "-" is (the reading of net files).
std::string numericText(const std::string& text, bool plusSigns = false);

}  // namespace ui
