// Number-to-text conversion: the plain number text, the eight fixed-width
// formats, the small display correction and the element panel line. Values
// in, text out; nothing here touches program state.
#pragma once

#include <cstddef>
#include <string>

namespace output {

// The plain number text, at most 23 characters: a sign column (blank or "-"),
// then whole numbers below 1E16 as their digits, other values rounded to 16
// significant digits and written positionally for 0.1 <= |x| < 1E16 (no zero
// before the point, trailing zeros dropped: " .5", " 1234.5") or in exponent
// form with three exponent digits (" 5E-002", " 1E+020").
// Values that are not finite give " INF", "-INF" and " NaN".
std::string numberText(double x);

// The number text followed by one blank: how a number is written wherever no
// format is given (calculator, counters, net file lines).
std::string freeFormNumber(double x);

// The fixed-width fields:
//   Readout        "+#.####^^^^"   11     Decibel    "+##.###^^^^"  11
//   LongReadout    "+#.######^^^^" 13     Frequency  "#######.####" 12
//   Table          "+#.###^^^^"    10     Angle      "+###.##"       7
//   ShortExponent  "+#.##^^^^"      9     LongAngle  "+###.####"     9
// "^^^^" is "E", the exponent's sign and two exponent digits.
enum class Format { Readout, LongReadout, Table, ShortExponent, Decibel, Frequency, Angle, LongAngle };

// The width of a format's field in characters.
int formatWidth(Format format);

// The field for x. Rounding is half up on the decimal digits of the number
// text, not on the binary value. Never fails:
// - A fixed format (no exponent) whose text does not fit gives "%" and the
//   free-form number, without its leading blank for values that are not
//   negative ("%1234.5 " and "%-1234.5 " in the angle format). This is the
//   only case in which the result is wider than the field.
// - An exponent format whose exponent reaches 100 or more gives one fraction
//   digit to a third exponent digit, so the field keeps its width
//   ("+1.000E+200" in the readout format).
// - Values that are not finite give "INF" with the format's sign ("+INF" /
//   "-INF", or "INF" / "-INF" in the frequency format) or "NaN",
//   right-aligned in a field of the format's width ("       +INF",
//   "        NaN" in the readout format).
std::string formatNumber(Format format, double x);

// The same field written into `out`, cut after `capacity` characters; the
// number of characters written. No text is built for the fixed fields of
// most values (the sweep shows its frequency at every pass).
size_t formatNumber(Format format, double x, char* out, size_t capacity);

// x times factor when character `position` of x's number text (counting from
// 1, the sign column being character 1) is "9"; otherwise x unchanged. A
// position outside the text leaves x unchanged.
double correctForDisplay(double x, int position, double factor);

// formatNumber and correctForDisplay worked out from the digits of the
// number text itself, the slow way. Both give the same results as the two
// above, which skip writing the text for most values (the frequency and the
// readouts are shown once per pass of a sweep).
std::string formatNumberFromText(Format format, double x);
double correctForDisplayFromText(double x, int position, double factor);

// x rounded to the nearest IEEE single-precision value (ties to even);
// magnitudes beyond the single range become infinite, as a float store does.
double toSingle(double x);

// The character a stored kind or connection code stands for: the code's
// character for a whole number 0..255, "?" for any other value.
char codeLetter(double code);

// The 14 characters of an element panel line: the kind letter, a blank, the
// value in the short exponent format, a blank, the connection letter, a
// blank. The value is first rounded to single precision and, when character
// 5 (else character 4) of its number text is "9", multiplied once by 0.999
// and rounded to single precision again. A letter code that is not a
// character code (0..255) is shown as "?".
std::string elementLineText(double kindCode, double value, double connCode);

}  // namespace output
