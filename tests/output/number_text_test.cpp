// Number texts, the fixed-width formats, the display correction and the
// element panel line, checked against hand-worked cases.
#include "output/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace output {
namespace {

// Checks how numbers become text, from the free 16-digit form through the fixed-width fields to
// the finished element line. The number text is the base: fields round its decimal digits, and the
// display correction looks at one of its characters before it changes the value. Tables of worked
// cases pin down these rules first. The last test then runs a large, repeatable set of values
// through the quick paths and the text-based ones, which must agree exactly.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct TextCase {
  double x;
  std::string text;
};

// The first character is a minus or a space, and a fraction has no zero before its point. In these
// cases fractions below 0.1 and whole numbers from 1e16 up take the exponent form. 99.9 ends in 01
// because 16 digits already show the error of its binary value.
TEST(NumberText, WholeNumbersPositionalAndExponentForms) {
  const std::vector<TextCase> cases = {
      {0, " 0"},
      {-0.0, " 0"},
      {50, " 50"},
      {-12, "-12"},
      {1e15, " 1000000000000000"},
      {9007199254740992.0, " 9007199254740992"},
      {1e16, " 1E+016"},
      {0.5, " .5"},
      {-0.25, "-.25"},
      {0.1, " .1"},
      {1234.5, " 1234.5"},
      {1.0 / 3.0, " .3333333333333333"},
      {-19.99, "-19.99"},
      {99.9, " 99.90000000000001"},
      {2.9999999999999996, " 3"},  // rounds to a whole number at 16 digits
      {0.05, " 5E-002"},
      {0.0123, " 1.23E-002"},
      {0.05999, " 5.999E-002"},
      {-1.5e-5, "-1.5E-005"},
      {1e20, " 1E+020"},
      {-1e23, "-9.999999999999999E+022"},
      {5e-324, " 4.940656458412465E-324"},
      {-DBL_MAX, "-1.797693134862316E+308"},
      {toSingle(2.2), " 2.200000047683716"},
      {kInf, " INF"},
      {-kInf, "-INF"},
      {kNaN, " NaN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numberText(c.x), c.text) << "x = " << c.x;
    // The free form is the same text with one space after it.
    EXPECT_EQ(freeFormNumber(c.x), c.text + " ") << "x = " << c.x;
  }
}

struct ExampleRow {
  double x;
  std::string readout, shortExponent, decibel, angle, frequency;
};

// Decibel allows two digits before the point, so 1234.5 becomes 12.345E+02 where Readout gives
// 1.2345E+03. Angle has room for three, so the same value overflows into a percent sign, the plain
// number text and a space.
TEST(FormatNumber, ExamplesAcrossTheFormats) {
  const std::vector<ExampleRow> rows = {
      {0, "+0.0000E+00", "+0.00E+00", " +0.000E+00", "  +0.00", "      0.0000"},
      {0.5, "+0.5000E+00", "+0.50E+00", " +0.500E+00", "  +0.50", "      0.5000"},
      {0.05, "+5.0000E-02", "+5.00E-02", " +5.000E-02", "  +0.05", "      0.0500"},
      {1234.5, "+1.2345E+03", "+1.23E+03", "+12.345E+02", "%1234.5 ", "   1234.5000"},
      {-19.99, "-1.9990E+01", "-2.00E+01", "-19.990E+00", " -19.99", "    -19.9900"},
      {180, "+1.8000E+02", "+1.80E+02", "+18.000E+01", "+180.00", "    180.0000"},
      {45.678, "+4.5678E+01", "+4.57E+01", "+45.678E+00", " +45.68", "     45.6780"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(formatNumber(Format::Readout, r.x), r.readout) << "x = " << r.x;
    EXPECT_EQ(formatNumber(Format::ShortExponent, r.x), r.shortExponent) << "x = " << r.x;
    EXPECT_EQ(formatNumber(Format::Decibel, r.x), r.decibel) << "x = " << r.x;
    EXPECT_EQ(formatNumber(Format::Angle, r.x), r.angle) << "x = " << r.x;
    EXPECT_EQ(formatNumber(Format::Frequency, r.x), r.frequency) << "x = " << r.x;
  }
}

struct FieldCase {
  Format format;
  double x;
  std::string field;
};

// Rounding works on the 16-digit text, not on the binary value. 1.005 is stored slightly below
// 1.005 but its text is exact, so it rounds up to 1.01; the text of 9.9995 falls just short of the
// half, so it stays at 9.999.
TEST(FormatNumber, RoundingCarriesSignsAndOverflow) {
  // A carry can change the width needed. 9.99996e99 rounds up to 1E+100, whose longer exponent
  // costs a fraction digit, while 9.99994e99 keeps all four. 9999999.99996 would round to an
  // eighth digit before the point, so Frequency overflows.
  const std::vector<FieldCase> cases = {
      // Rounding half up on the digits, with carries into a new digit.
      {Format::Readout, 9.99996, "+1.0000E+01"},
      {Format::Readout, 9.99995, "+1.0000E+01"},
      {Format::Readout, 9.99994, "+9.9999E+00"},
      {Format::Readout, 9.99949, "+9.9995E+00"},
      {Format::Readout, 0.99999, "+1.0000E+00"},
      {Format::Readout, 9.99999e-5, "+1.0000E-04"},
      {Format::Readout, -9.99995, "-1.0000E+01"},
      {Format::Readout, 0.05999, "+5.9990E-02"},
      {Format::Decibel, 5.1, " +5.100E+00"},
      {Format::Decibel, 99.9996, "+10.000E+01"},
      {Format::Decibel, -1.0002e23, " -1.000E+23"},
      {Format::Decibel, -1e23, "-10.000E+22"},
      {Format::ShortExponent, 1.005, "+1.01E+00"},  // the text is " 1.005": half up
      {Format::Table, 1234.5, "+1.235E+03"},
      {Format::Table, -0.0123, "-1.230E-02"},
      {Format::Table, 9.9995, "+9.999E+00"},   // the text is " 9.999499999999999"
      {Format::Table, 1.2345, "+1.235E+00"},   // the text is " 1.2345", the binary value below it
      {Format::LongReadout, 1.0 / 3.0, "+0.333333E+00"},
      {Format::LongReadout, 123456789, "+1.234568E+08"},
      {Format::LongReadout, -9.9999996, "-1.000000E+01"},
      // Fixed formats.
      {Format::Angle, -180, "-180.00"},
      {Format::Angle, 0.004, "  +0.00"},
      {Format::Angle, 0.005, "  +0.01"},
      {Format::Angle, -0.004, "  -0.00"},  // the sign follows the value, not the rounded digits
      {Format::Angle, 999.995, "%999.995 "},
      {Format::Angle, -1234.5, "%-1234.5 "},
      {Format::Angle, 1e20, "%1E+020 "},
      {Format::LongAngle, 179.99995, "+180.0000"},
      {Format::LongAngle, -45.12345, " -45.1235"},
      {Format::LongAngle, 1.5e-5, "  +0.0000"},
      {Format::Frequency, 145.5, "    145.5000"},
      {Format::Frequency, -0.5, "     -0.5000"},
      {Format::Frequency, 9999999.99994, "9999999.9999"},
      {Format::Frequency, 9999999.99996, "%9999999.99996 "},
      {Format::Frequency, -999999.5, "-999999.5000"},
      {Format::Frequency, -1234567, "%-1234567 "},
      {Format::Frequency, 0.00005, "      0.0001"},
      // Exponents of three digits give up the last fraction digit.
      {Format::Readout, 1e200, "+1.000E+200"},
      {Format::Readout, 9.99996e99, "+1.000E+100"},
      {Format::Readout, 9.99994e99, "+9.9999E+99"},
      {Format::ShortExponent, -2.5e-150, "-2.5E-150"},
      {Format::Decibel, -1.5e-120, " -1.50E-120"},
      {Format::LongReadout, DBL_MAX, "+1.79769E+308"},
      // Values that are not finite.
      {Format::Readout, kInf, "       +INF"},
      {Format::Readout, -kInf, "       -INF"},
      {Format::Readout, kNaN, "        NaN"},
      {Format::ShortExponent, kInf, "     +INF"},
      {Format::Angle, -kInf, "   -INF"},
      {Format::Frequency, kInf, "         INF"},
      {Format::Frequency, -kInf, "        -INF"},
      {Format::LongAngle, kNaN, "      NaN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatNumber(c.format, c.x), c.field) << "format " << static_cast<int>(c.format) << ", x = " << c.x;
  }
}

// The widths count sign, digits, point and exponent: Readout is 1 + 1 + 1 + 4 + 4 = 11, and Angle
// is 1 + 3 + 1 + 2 = 7.
TEST(FormatNumber, EveryFieldHasItsFormatsWidthUnlessItOverflows) {
  const std::vector<std::pair<Format, int>> widths = {
      {Format::Readout, 11}, {Format::LongReadout, 13}, {Format::Table, 10}, {Format::ShortExponent, 9},
      {Format::Decibel, 11}, {Format::Frequency, 12},   {Format::Angle, 7},  {Format::LongAngle, 9},
  };
  const std::vector<double> values = {0,     -0.0,    1,      -1,    0.5,     -0.05,   99.99999, -999.999,
                                      1e-99, 1e-100, 1e99,   1e100, -1e307,  DBL_MAX, 5e-324,   kInf,
                                      -kInf, kNaN,   1e6,    -1e6,  9999999, 123.456};
  for (const auto& [format, width] : widths) {
    EXPECT_EQ(formatWidth(format), width);
    for (const double x : values) {
      const std::string field = formatNumber(format, x);
      // An overflowing field is as long as its number needs, so only the others are measured.
      if (field[0] != '%') {
        EXPECT_EQ(static_cast<int>(field.size()), width) << "'" << field << "' for x = " << x;
      }
    }
  }
}

// The position counts characters of the number text from 1, with the sign or leading space as the
// first. In " 9.99996" character 7 is a 9, so the value is multiplied by the factor; in " 9.99949"
// it is a 4 and the value stays. Positions of zero or less change nothing.
struct CorrectionCase {
  double x;
  int position;
  double factor;
  std::string correctedText;
  Format format;
  std::string field;
};

TEST(CorrectForDisplay, NudgesValuesWithANineAtThePosition) {
  const std::vector<CorrectionCase> cases = {
      {9.99996, 7, 1.00002, " 10.0001599992", Format::Readout, "+1.0000E+01"},
      {9.99994, 7, 1.00002, " 10.0001399988", Format::Readout, "+1.0000E+01"},
      {9.99949, 7, 1.00002, " 9.99949", Format::Readout, "+9.9995E+00"},
      {0.05999, 7, 1.00002, " 5.999E-002", Format::Readout, "+5.9990E-02"},  // character 7 is "E"
      {-1e23, 7, 1.0002, "-1.0002E+023", Format::Decibel, " -1.000E+23"},
      {1.99995, 6, 1.0002, " 2.00034999", Format::Table, "+2.000E+00"},
      {9.99996, 8, 1.00002, " 9.99996", Format::Readout, "+1.0000E+01"},  // past the end of the text
      {9.99996, 0, 1.00002, " 9.99996", Format::Readout, "+1.0000E+01"},
      {9.99996, -3, 1.00002, " 9.99996", Format::Readout, "+1.0000E+01"},
      {kInf, 2, 2.0, " INF", Format::Readout, "       +INF"},
  };
  for (const auto& c : cases) {
    const double corrected = correctForDisplay(c.x, c.position, c.factor);
    // The field alone can hide whether the correction ran: 9.99996 prints as +1.0000E+01 with or
    // without it, so the corrected value's full text is compared too.
    EXPECT_EQ(numberText(corrected), c.correctedText) << "x = " << c.x << ", position " << c.position;
    EXPECT_EQ(formatNumber(c.format, corrected), c.field) << "x = " << c.x << ", position " << c.position;
  }
  // NaN equals nothing, itself included, so it needs its own check.
  EXPECT_TRUE(std::isnan(correctForDisplay(kNaN, 3, 2.0)));
}

TEST(ToSingle, RoundsToTheNearestSingleValue) {
  EXPECT_EQ(numberText(toSingle(2.2)), " 2.200000047683716");
  EXPECT_EQ(toSingle(0.5), 0.5);
  EXPECT_EQ(toSingle(-3.0), -3.0);
  EXPECT_EQ(toSingle(1.0 + std::ldexp(1.0, -24)), 1.0);  // a tie goes to the even neighbour
  EXPECT_EQ(toSingle(1.0 + std::ldexp(1.0, -23)), 1.0 + std::ldexp(1.0, -23));
  // Slightly above FLT_MAX but by less than half a step, so it rounds down and not to infinity.
  EXPECT_EQ(toSingle(3.4028235e38), static_cast<double>(FLT_MAX));
  EXPECT_EQ(toSingle(1e39), kInf);
  EXPECT_EQ(toSingle(-DBL_MAX), -kInf);
  EXPECT_EQ(toSingle(-kInf), -kInf);
  EXPECT_TRUE(std::isnan(toSingle(kNaN)));
}

// The codes are doubles holding character codes. One that is not whole or is out of range, such as
// 90.5, 300 or -1, prints as a question mark.
struct ElementLineCase {
  double kindCode;
  double value;
  double connCode;
  std::string line;
};

// The value is first rounded to single, and a 9 at character 5, or else at 4, then nudges it down
// before formatting. 299.792 would round to 3.00E+02, but character 4 is a 9, so the line shows
// 2.99E+02.
TEST(ElementLineText, KindValueAndConnectionInFourteenCharacters) {
  const std::vector<ElementLineCase> cases = {
      {'Z', 50, 'S', "Z +5.00E+01 S "},
      {'L', 99.9, 'P', "L +9.98E+01 P "},    // " 99.90000152587891": character 5 is "9"
      {'C', 12.34, 'S', "C +1.23E+01 S "},   // no "9" at character 5 or 4
      {'C', 9.95, 'P', "C +9.94E+00 P "},    // " 9.949999809265137": character 4 is "9"
      {'L', 0.1, 'S', "L +0.10E+00 S "},     // " .1000000014901161": no correction
      {'T', 299.792, 'C', "T +2.99E+02 C "},  // " 299.7919921875": character 4 is "9"
      {'Z', -19.99, 'S', "Z -2.00E+01 S "},  // "-19.98999977111816": character 5 is "9"
      {'Z', 1e39, 'S', "Z      +INF S "},    // beyond single precision
      {'L', kNaN, 'P', "L       NaN P "},
      {kNaN, 1, 300, "? +1.00E+00 ? "},
      {90.5, 1, -1, "? +1.00E+00 ? "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(elementLineText(c.kindCode, c.value, c.connCode), c.line) << "value = " << c.value;
  }
}

}  // namespace
}  // namespace output

// The quick paths of the fixed formats and of the display correction against
// the slow ones, which work from the number text: random values over a wide
// range of magnitudes, decimal steps as a sweep adds them up, halves at
// every fraction place, and values next to powers of ten and to 9s.
namespace output {
namespace {

std::vector<double> valuesToCompare() {
  std::vector<double> values;
  // A fixed seed gives the same values in every run, so a mismatch can be reproduced.
  uint64_t state = 0x9E3779B97F4A7C15u;
  auto next = [&state] {
    state += 0x9E3779B97F4A7C15u;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  };
  for (int i = 0; i < 50000; ++i) {
    // The top 53 bits fill a double exactly, which gives a value from 0 up to but not including 1.
    const double unit = static_cast<double>(next() >> 11) * 0x1p-53;
    // Converted to int before 45 is subtracted; in unsigned arithmetic a small remainder would
    // wrap round. The range is -45 to 44.
    const int decade = static_cast<int>(next() % 90) - 45;
    values.push_back((next() & 1 ? -1 : 1) * (1 + 9 * unit) * std::pow(10.0, decade));
  }
  for (const double step : {0.1, 0.05, 0.25, 0.001, 7.0, 0.0001}) {
    // The sum is carried along and not computed as i * step, so rounding errors build up as they
    // do in a sweep.
    double f = -3;
    for (int i = 0; i < 5000; ++i, f += step) values.push_back(f);
  }
  for (int places = 0; places <= 8; ++places)
    for (int i = 0; i < 500; ++i) {
      // An odd multiple of half a unit at this decimal place: places = 2 and i = 0 give 0.005. The
      // neighbouring doubles on both sides must round their own way.
      const double half = (2 * i + 1) * 0.5 * std::pow(10.0, -places);
      for (const double base : {0.0, 1.0, 145.0, 999.0, 9999999.0, 123456.0})
        for (const double v : {base + half, -(base + half), std::nextafter(base + half, 0.0),
                               std::nextafter(base + half, 1e300)})
          values.push_back(v);
    }
  for (int e = -40; e <= 40; ++e) {
    const double p = std::pow(10.0, e);
    for (const double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300), 0.99999 * p, 0.999995 * p,
                           9.99995 * p, 1.00000000000000005 * p, 9.9999999999999995 * p, 1.99999 * p, 9.00009 * p})
      values.push_back(v);
  }
  // Halves of the last kept digit of the exponent fields, and their neighbours.
  for (int e = -36; e <= 36; e += 3)
    for (const double kept : {1000.0, 10000.0, 100000.0, 1000000.0})
      for (int i = 0; i < 40; ++i) {
        // With kept = 1000 and i = 1 this is 1037.5 / 1000 = 1.0375 times the power of ten, a tie
        // at the third fraction digit. The larger values of kept move the tie one digit further
        // each.
        const double v = (kept + 37 * i + 0.5) * std::pow(10.0, e) / kept;
        for (const double w : {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300), -v}) values.push_back(w);
      }
  // Whole numbers of up to eight digits, so some fit Frequency's seven places and others overflow.
  for (int i = 0; i < 20000; ++i) values.push_back(static_cast<double>(next() % 100000000));
  for (const double v : {0.0, -0.0, 1e16, 9999999.99995, 9999999.9999, 1e7, 0.00005, 1e-300, DBL_MIN, DBL_MAX,
                         DBL_TRUE_MIN})
    values.push_back(v);
  return values;
}

TEST(NumberText, QuickFieldsAndCorrectionAgreeWithTheNumberText) {
  const std::vector<double> values = valuesToCompare();
  int mismatches = 0;
  for (const double v : values) {
    for (const Format f : {Format::Readout, Format::LongReadout, Format::Table, Format::ShortExponent,
                           Format::Decibel, Format::Frequency, Format::Angle, Format::LongAngle}) {
      const std::string quick = formatNumber(f, v), slow = formatNumberFromText(f, v);
      // The count goes up only on a difference, and only the first nine are reported, so a broken
      // path does not flood the log.
      if (quick != slow && ++mismatches < 10) ADD_FAILURE() << v << " " << quick << " " << slow;
      char field[40];
      const std::string written(field, formatNumber(f, v, field, sizeof field));
      // The returned length bounds the string, so no end mark is needed. Room for 5 characters
      // must yield the first 5 of the full field.
      const std::string cut(field, formatNumber(f, v, field, 5));
      if ((written != slow || cut != slow.substr(0, 5)) && ++mismatches < 10)
        ADD_FAILURE() << v << " written " << written << " " << cut;
    }
    for (const int position : {4, 5, 6, 7}) {
      const double quick = correctForDisplay(v, position, 1.00002);
      const double slow = correctForDisplayFromText(v, position, 1.00002);
      // Compares the bits, so even 0.0 against -0.0 counts as a mismatch.
      if (std::memcmp(&quick, &slow, sizeof quick) != 0 && ++mismatches < 10)
        ADD_FAILURE() << v << " at " << position;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace output
