// The numeric reading, one character at a time.
#include "ui/numeric_reader.h"

#include <algorithm>
#include <cstdlib>

namespace ui {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// An exponent this far out makes any mantissa of the short number text 0 or
// too large for a long double; larger ones are written as this.
constexpr int64_t kExponentOut = 100000;
// Where a read exponent stops growing: far beyond kExponentOut plus the
// digits of any file, and far from the end of int64_t.
constexpr int64_t kExponentCeiling = 1'000'000'000'000'000;

}  // namespace

void NumericReader::take(char c) {
  switch (state_) {
    case State::Blanks:
      if (c == ' ') return;
      state_ = State::Mantissa;
      if (isSign(c)) {
        sign_ = c;
        return;
      }
      [[fallthrough]];
    case State::Mantissa:
      if (isDigit(c)) {
        anyDigit_ = true;
        if (digits_.empty() && c == '0') {
          if (point_) --scale_;
        } else if (digits_.size() < kKeptDigits) {
          digits_ += c;
          if (point_) --scale_;
        } else {
          if (!point_) ++scale_;
          if (c != '0') laterDigit_ = true;
        }
      } else if (c == '.' && !point_) {
        point_ = true;
      } else if ((c == 'E' || c == 'e') && anyDigit_) {
        state_ = State::ExponentSign;
      } else {
        state_ = State::Ended;
      }
      return;
    case State::ExponentSign:
      if (isSign(c)) {
        exponentNegative_ = c == '-';
        state_ = State::ExponentFirstDigit;
        return;
      }
      [[fallthrough]];
    case State::ExponentFirstDigit:
    case State::ExponentDigits:
      if (isDigit(c)) {
        exponentRead_ = true;
        exponent_ = std::min(exponent_ * 10 + (c - '0'), kExponentCeiling);
        state_ = State::ExponentDigits;
      } else {
        state_ = State::Ended;
      }
      return;
    case State::Ended:
      return;
  }
}

std::string NumericReader::shortText() const {
  if (!anyDigit_) return "";
  std::string out;
  if (sign_ != 0) out += sign_;
  if (digits_.empty()) return out + "0";
  out += digits_;
  int64_t scale = scale_;
  if (laterDigit_) {
    out += '1';
    --scale;
  }
  if (exponentRead_) scale += exponentNegative_ ? -exponent_ : exponent_;
  return out + "e" + std::to_string(std::clamp(scale, -kExponentOut, kExponentOut));
}

std::string numericText(const std::string& text, bool plusSigns) {
  NumericReader reader(plusSigns);
  for (const char c : text) reader.take(c);
  return reader.shortText();
}

double numericReading(const std::string& text) {
  const std::string clean = numericText(text);
  return clean.empty() ? 0 : std::strtod(clean.c_str(), nullptr);
}

}  // namespace ui
