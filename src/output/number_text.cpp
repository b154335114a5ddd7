// Number-to-text conversion. Every form is built from the decimal digits of
// the plain number text, so all displays of one value agree digit for digit.
#include "output/number_text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/whole_number.h"

namespace output {
namespace {

// Sixteen significant digits: the precision of the number text.
constexpr int kSignificantDigits = 16;

// Powers of ten 1e0 .. 1e22, each exact.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;

std::string trimTrailingZeros(std::string digits) {
  const auto last = digits.find_last_not_of('0');
  digits.erase(last == std::string::npos ? 0 : last + 1);
  return digits;
}

// "." and the digits, or nothing when there are none.
std::string fractionPart(const std::string& digits) { return digits.empty() ? std::string() : "." + digits; }

// A number text taken apart: digits with the point after `point` of them
// (the integer digits, possibly none), times ten to `exponent`.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int point = 0;
  int exponent = 0;
};

DecimalDigits splitNumberText(const std::string& text) {
  DecimalDigits split;
  split.negative = text[0] == '-';
  std::string mantissa = text.substr(1);
  const auto e = mantissa.find('E');
  if (e != std::string::npos) {
    split.exponent = std::atoi(mantissa.c_str() + e + 1);
    mantissa.erase(e);
  }
  const auto dot = mantissa.find('.');
  split.point = static_cast<int>(dot == std::string::npos ? mantissa.size() : dot);
  if (dot != std::string::npos) mantissa.erase(dot, 1);
  split.digits = mantissa;
  return split;
}

// Rounds half up (away from zero) to exactly `fractionDigits` digits after
// the point; a carry out of the first digit adds an integer digit.
void roundHalfUp(DecimalDigits& d, int fractionDigits) {
  if (d.point < 0) {
    d.digits.insert(0, static_cast<size_t>(-d.point), '0');
    d.point = 0;
  }
  const auto keep = static_cast<size_t>(d.point + fractionDigits);
  const bool up = d.digits.size() > keep && d.digits[keep] >= '5';
  d.digits.resize(keep, '0');
  if (!up) return;
  for (auto i = keep; i-- > 0;) {
    if (d.digits[i] != '9') {
      ++d.digits[i];
      return;
    }
    d.digits[i] = '0';
  }
  d.digits.insert(0, 1, '1');
  ++d.point;
}

struct Layout {
  bool exponent;       // ends in "^^^^"
  bool plusSign;       // begins with "+"; otherwise only "-" is written
  int integerPlaces;   // "#" before the point
  int fractionPlaces;  // "#" after the point
};

Layout layoutOf(Format format) {
  switch (format) {
    case Format::Readout: return {true, true, 1, 4};
    case Format::LongReadout: return {true, true, 1, 6};
    case Format::Table: return {true, true, 1, 3};
    case Format::ShortExponent: return {true, true, 1, 2};
    case Format::Decibel: return {true, true, 2, 3};
    case Format::Frequency: return {false, false, 7, 4};
    case Format::Angle: return {false, true, 3, 2};
    case Format::LongAngle: return {false, true, 3, 4};
  }
  return {true, true, 1, 4};
}

int widthOf(const Layout& layout) {
  return (layout.plusSign ? 1 : 0) + layout.integerPlaces + 1 + layout.fractionPlaces + (layout.exponent ? 4 : 0);
}

std::string signOf(const Layout& layout, bool negative) {
  if (negative) return "-";
  return layout.plusSign ? "+" : "";
}

std::string rightAligned(const std::string& text, int width) {
  const auto w = static_cast<size_t>(width);
  return text.size() >= w ? text : std::string(w - text.size(), ' ') + text;
}

// The sign, the integer digits ("0" when there are none), the point and the
// fraction digits.
std::string signedDigitsWithPoint(const Layout& layout, const DecimalDigits& d) {
  std::string integer = d.digits.substr(0, static_cast<size_t>(d.point));
  const auto first = integer.find_first_not_of('0');
  integer.erase(0, first == std::string::npos ? integer.size() : first);
  if (integer.empty()) integer = "0";
  return signOf(layout, d.negative) + integer + "." + d.digits.substr(static_cast<size_t>(d.point));
}

std::string fixedField(const Layout& layout, DecimalDigits d, double x) {
  d.point += d.exponent;
  d.exponent = 0;
  roundHalfUp(d, layout.fractionPlaces);
  const std::string text = signedDigitsWithPoint(layout, d);
  if (static_cast<int>(text.size()) <= widthOf(layout)) return rightAligned(text, widthOf(layout));
  const std::string freeForm = freeFormNumber(x);
  return "%" + (d.negative ? freeForm : freeForm.substr(1));
}

// An exponent-format text up to the exponent's sign, and the exponent.
struct ExponentParts {
  std::string leading;
  int exponent;
};

ExponentParts exponentParts(const Layout& layout, DecimalDigits d, int fractionDigits) {
  if (d.point > layout.integerPlaces) {
    d.exponent += d.point - layout.integerPlaces;
    d.point = layout.integerPlaces;
  }
  roundHalfUp(d, fractionDigits);
  if (d.point > layout.integerPlaces) {
    // The carry gave one integer digit too many; the dropped digit is a "0".
    --d.point;
    ++d.exponent;
    d.digits.pop_back();
  }
  return {signedDigitsWithPoint(layout, d) + "E" + (d.exponent < 0 ? "-" : "+"), d.exponent};
}

std::string exponentField(const Layout& layout, const DecimalDigits& d) {
  ExponentParts parts = exponentParts(layout, d, layout.fractionPlaces);
  int exponentDigits = 2;
  if (std::abs(parts.exponent) >= 100) {
    // Three exponent digits take the place of the last fraction digit, so the
    // field keeps its width.
    parts = exponentParts(layout, d, layout.fractionPlaces - 1);
    exponentDigits = 3;
  }
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "%0*d", exponentDigits, std::abs(parts.exponent));
  return rightAligned(parts.leading + exponent, widthOf(layout));
}

// How near a half the scaled value of a fixed field may come for a quick
// answer: below 1e7 with at most four fraction places, the rounding of the
// number text to sixteen significant digits moves it by at most 5e-6.
constexpr double kHalfMargin = 1e-4;

// A fixed field written straight from the value into `out` (its width, at
// most 32 characters), which gives the same text as rounding the digits of
// the number text half up; 0 when the value is too large or lies too near a
// half for that to be certain.
size_t quickFixedField(const Layout& layout, double x, char* out) {
  const double m = std::fabs(x);
  if (!(m < 1e7) || layout.fractionPlaces > 4) return 0;
  const double scaled = m * kPowersOfTen[layout.fractionPlaces];
  auto n = static_cast<uint64_t>(scaled);  // scaled is at least 0 and below 1e11: the cast is floor
  const double fraction = scaled - static_cast<double>(n);
  if (std::fabs(fraction - 0.5) < kHalfMargin) return 0;
  if (fraction > 0.5) n += 1;
  char buffer[32];
  int end = 32, start = end;
  for (int i = 0; i < layout.fractionPlaces; ++i, n /= 10) buffer[--start] = static_cast<char>('0' + n % 10);
  buffer[--start] = '.';
  do {
    buffer[--start] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  if (x < 0)
    buffer[--start] = '-';
  else if (layout.plusSign)
    buffer[--start] = '+';
  const int width = widthOf(layout);
  if (end - start > width) return 0;
  const int blanks = width - (end - start);
  std::memset(out, ' ', static_cast<size_t>(blanks));
  std::memcpy(out + blanks, buffer + start, static_cast<size_t>(end - start));
  return static_cast<size_t>(width);
}

std::string nonFiniteField(const Layout& layout, double x) {
  const std::string text = std::isnan(x) ? "NaN" : signOf(layout, x < 0) + "INF";
  return rightAligned(text, widthOf(layout));
}


// The value an element line shows: single precision, nudged down by 0.1 %
// when character 5, else character 4, of its number text is a "9".
double elementLineValue(double value) {
  const double single = toSingle(value);
  const std::string text = numberText(single);
  const bool nudge = (text.size() >= 5 && text[4] == '9') || (text.size() >= 4 && text[3] == '9');
  return nudge ? toSingle(single * 0.999) : single;
}


// m times ten to `power`, within a few units of the last place, for |power|
// up to twice the largest exact power; NaN beyond.
double timesPowerOfTen(double m, int power) {
  if (power > 2 * kLargestExactPower || power < -2 * kLargestExactPower) return std::nan("");
  if (power >= 0) {
    if (power <= kLargestExactPower) return m * kPowersOfTen[power];
    return m * kPowersOfTen[kLargestExactPower] * kPowersOfTen[power - kLargestExactPower];
  }
  if (-power <= kLargestExactPower) return m / kPowersOfTen[-power];
  return m / kPowersOfTen[kLargestExactPower] / kPowersOfTen[-power - kLargestExactPower];
}

// How near a half, or near a power of ten, the scaled value of an exponent
// field may come for a quick answer. It keeps at most seven digits, which
// the number text's rounding to sixteen significant digits and the scaling
// move by less than 1e-7.
constexpr double kExponentHalfMargin = 1e-4;
constexpr double kDecadeMargin = 1e-13;  // relative, at both ends of a decade

// An exponent field written straight from the value into `out` (its width),
// laid out as from the digits of the number text: positional texts keep
// their point, moved left to the format's integer places with the exponent
// counting the move (0.5 is "+0.5000E+00"), exponent texts their exponent;
// the last kept digit rounded half up, a carry past the integer places
// moving the point once more. 0 when the value is 0, outside 1e-30 .. 1e30
// or too near a half or a power of ten for that to be certain.
size_t quickExponentField(const Layout& layout, double x, char* out) {
  const double m = std::fabs(x);
  if (!(m >= 1e-30 && m <= 1e30)) return 0;
  // k: the decimal exponent of the first digit, as the number text has it.
  uint64_t bits = 0;
  std::memcpy(&bits, &m, sizeof bits);
  int k = ((static_cast<int>((bits >> 52) & 0x7FF) - 1023) * 78913) >> 18;  // floor(log10(m)), or one less
  double y = timesPowerOfTen(m, -k);
  if (y >= 10) y = timesPowerOfTen(m, -++k);
  if (!(y >= 1 + kDecadeMargin && y <= 10 * (1 - kDecadeMargin))) return 0;
  const bool positional = m < 1e16 && k >= -1;  // from 0.1 on, and every whole number below 1e16
  const int I = layout.integerPlaces, F = layout.fractionPlaces;
  int point = 1, exponent = k, power = F - k;
  if (positional) {
    point = k + 1;
    exponent = 0;
    power = F;
    if (point > I) {
      exponent = point - I;
      point = I;
      power = I + F - k - 1;
    }
  }
  const double v = timesPowerOfTen(m, power);
  auto n = static_cast<uint64_t>(v);  // v is below 1e8: the cast is floor
  const double fraction = v - static_cast<double>(n);
  if (std::fabs(fraction - 0.5) < kExponentHalfMargin) return 0;
  if (fraction > 0.5) ++n;
  if (n == static_cast<uint64_t>(kPowersOfTen[point + F])) {
    // The carry gave one more integer digit; past the integer places the
    // point moves, dropping the last digit, a 0.
    if (++point > I) {
      --point;
      n /= 10;
      ++exponent;
    }
  }
  char text[32];
  int size = 0;
  text[size++] = x < 0 ? '-' : '+';
  const auto scale = static_cast<uint64_t>(kPowersOfTen[F]);
  uint64_t whole = n / scale, part = n % scale;
  if (point == 0) text[size++] = '0';
  for (int i = point - 1; i >= 0; --i, whole /= 10) text[size + i] = static_cast<char>('0' + whole % 10);
  size += point;
  text[size++] = '.';
  for (int i = F - 1; i >= 0; --i, part /= 10) text[size + i] = static_cast<char>('0' + part % 10);
  size += F;
  text[size++] = 'E';
  text[size++] = exponent < 0 ? '-' : '+';
  const int e = std::abs(exponent);
  text[size++] = static_cast<char>('0' + e / 10);
  text[size++] = static_cast<char>('0' + e % 10);
  const int width = widthOf(layout);
  if (size > width) return 0;
  std::memset(out, ' ', static_cast<size_t>(width - size));
  std::memcpy(out + (width - size), text, static_cast<size_t>(size));
  return static_cast<size_t>(width);
}

// How far from a digit boundary a scaled value must lie for its digits to be
// those of the number text: the text's rounding to sixteen significant
// digits moves a value scaled to at most seven digits by less than 1e-8, and
// the scaling itself errs by far less than that.
constexpr double kDigitMargin = 1e-6;

// The decimal exponent of the first significant digit of m > 0 and digit
// `index` of m (0 is the first), as the number text has them; false when
// m lies too close to a boundary for a quick answer (the caller then asks the
// text itself). index is at most 5.
bool certainDigit(double m, int index, int& exponent, int& digit) {
  if (!(m >= 1e-30 && m <= 1e30)) return false;
  // floor(log10(m)), or one less: log10(2) is about 78913 / 2^18.
  uint64_t bits = 0;
  std::memcpy(&bits, &m, sizeof bits);
  const int binaryExponent = static_cast<int>((bits >> 52) & 0x7FF) - 1023;  // m is a normal number
  int e = (binaryExponent * 78913) >> 18;
  double y = timesPowerOfTen(m, index - e);
  const double low = kPowersOfTen[index], high = kPowersOfTen[index + 1];
  if (y >= high) {
    ++e;
    y = timesPowerOfTen(m, index - e);
  }
  if (!(y >= low + kDigitMargin && y <= high - kDigitMargin)) return false;
  const auto wholeDigits = static_cast<int64_t>(y);  // y is positive and below 1e7: the cast is floor
  const double fraction = y - static_cast<double>(wholeDigits);
  if (fraction < kDigitMargin || fraction > 1 - kDigitMargin) return false;
  exponent = e;
  digit = static_cast<int>(wholeDigits % 10);
  return true;
}

// Whether character `position` of x's number text is "9", worked out from the
// digits of x without writing the text; false in `known` when that is not
// certain.
bool characterIsNine(double x, int position, bool& known) {
  known = false;
  if (!std::isfinite(x) || x == 0 || position < 2) return false;
  const int place = position - 2;  // the place after the sign column
  const double m = std::fabs(x);
  if (m < 1e16 && m == std::floor(m)) {
    // A whole number: its digits, exactly.
    char digits[24];
    int count = 0;
    for (uint64_t n = static_cast<uint64_t>(m); n != 0; n /= 10) digits[count++] = static_cast<char>('0' + n % 10);
    known = true;
    return place < count && digits[count - 1 - place] == '9';
  }
  if (place > 6) return false;
  // Positional text: the digits with the point after the first exponent + 1
  // of them. Exponent form: the first digit, the point, the others (trailing
  // zeros dropped) and the exponent.
  int exponent = 0, digit = 0;
  const int guess = place == 0 ? 0 : place - 1;
  if (!certainDigit(m, guess, exponent, digit)) return false;
  const bool positional = exponent >= -1 && exponent < kSignificantDigits;
  int index = 0;
  if (positional) {
    const int integerDigits = exponent + 1;
    if (place == integerDigits) {
      known = true;  // the point
      return false;
    }
    index = place < integerDigits ? place : place - 1;
  } else {
    if (place == 1) {
      known = true;
      return false;
    }
    index = place == 0 ? 0 : place - 1;
  }
  if (index != guess && !certainDigit(m, index, exponent, digit)) return false;
  // In the exponent form a 0 is dropped with the zeros after it; but a certain
  // digit has a part after it of at least the margin, so a digit that is not 0
  // follows within the sixteen and the 0 stays.
  known = true;
  return digit == 9;
}

}  // namespace

std::string numberText(double x) {
  if (std::isnan(x)) return " NaN";
  if (std::isinf(x)) return x < 0 ? "-INF" : " INF";
  if (x == 0) return " 0";
  const std::string sign = x < 0 ? "-" : " ";
  const double magnitude = std::fabs(x);
  char buffer[400];
  if (magnitude < 1e16 && magnitude == std::floor(magnitude)) {
    std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
    return sign + buffer;
  }
  // "d.ddddddddddddddde+XX": the sixteen significant digits, rounded to
  // nearest, and the decimal exponent of the first one.
  std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, magnitude);
  const std::string scientific = buffer;
  const std::string digits = scientific.substr(0, 1) + scientific.substr(2, kSignificantDigits - 1);
  const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
  if (exponent >= -1 && exponent < kSignificantDigits) {
    const auto integerCount = static_cast<size_t>(exponent + 1);
    return sign + digits.substr(0, integerCount) + fractionPart(trimTrailingZeros(digits.substr(integerCount)));
  }
  std::snprintf(buffer, sizeof buffer, "E%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return sign + digits.substr(0, 1) + fractionPart(trimTrailingZeros(digits.substr(1))) + buffer;
}

std::string freeFormNumber(double x) { return numberText(x) + " "; }

int formatWidth(Format format) { return widthOf(layoutOf(format)); }

namespace {

// The field written straight from the value, or 0 when the text's digits
// are needed.
size_t quickField(const Layout& layout, double x, char* out) {
  if (!std::isfinite(x)) return 0;
  return layout.exponent ? quickExponentField(layout, x, out) : quickFixedField(layout, x, out);
}

}  // namespace

std::string formatNumber(Format format, double x) {
  char quick[32];
  if (const size_t size = quickField(layoutOf(format), x, quick)) return std::string(quick, size);
  return formatNumberFromText(format, x);
}

size_t formatNumber(Format format, double x, char* out, size_t capacity) {
  char quick[32];
  size_t size = quickField(layoutOf(format), x, quick);
  const char* field = quick;
  std::string text;  // the field from the text's digits, when there is no quick one
  if (size == 0) {
    text = formatNumberFromText(format, x);
    field = text.data();
    size = text.size();
  }
  size = std::min(size, capacity);
  std::memcpy(out, field, size);
  return size;
}

std::string formatNumberFromText(Format format, double x) {
  const Layout layout = layoutOf(format);
  if (!std::isfinite(x)) return nonFiniteField(layout, x);
  const DecimalDigits d = splitNumberText(numberText(x));
  return layout.exponent ? exponentField(layout, d) : fixedField(layout, d, x);
}

double correctForDisplay(double x, int position, double factor) {
  bool known = false;
  const bool nine = characterIsNine(x, position, known);
  if (known) return nine ? x * factor : x;
  return correctForDisplayFromText(x, position, factor);
}

double correctForDisplayFromText(double x, int position, double factor) {
  const std::string text = numberText(x);
  if (position < 1 || static_cast<size_t>(position) > text.size()) return x;
  return text[static_cast<size_t>(position - 1)] == '9' ? x * factor : x;
}

double toSingle(double x) {
  if (!std::isfinite(x) || std::fabs(x) <= FLT_MAX) return static_cast<double>(static_cast<float>(x));
  // Beyond the largest single value: below the halfway point to 2^128 the
  // nearest value is FLT_MAX, from there on it is infinity.
  const double halfway = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
  return std::copysign(std::fabs(x) < halfway ? static_cast<double>(FLT_MAX) : HUGE_VAL, x);
}

char codeLetter(double code) {
  const bool isCharacterCode = platform::isWholeNumberIn(code, 0, 255);
  return isCharacterCode ? static_cast<char>(static_cast<unsigned char>(code)) : '?';
}

std::string elementLineText(double kindCode, double value, double connCode) {
  return std::string(1, codeLetter(kindCode)) + " " + formatNumber(Format::ShortExponent, elementLineValue(value)) +
         " " + codeLetter(connCode) + " ";
}

}  // namespace output
