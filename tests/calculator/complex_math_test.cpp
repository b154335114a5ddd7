// The calculator's arithmetic, checked on the texts it shows: the free-form
// numbers must come out character for character.
#include "calculator/complex_math.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "output/number_text.h"

namespace {

using calculator::Complex;
using calculator::Status;

constexpr double kRect = 0, kPolar = 1;

struct Term {
  double a, b, mode;
};

struct OperationCase {
  const char* op;
  Term first, second;
  const char* re;  // free-form texts of the result
  const char* im;
};

TEST(CalculatorArithmetic, ResultsAsTheyAreShown) {
  const OperationCase cases[] = {
      {"+", {3, 4, kRect}, {0, 0, kRect}, " 3 ", " 4 "},
      {"-", {1, 2, kRect}, {3, 5, kRect}, "-2 ", "-3 "},  // first minus second
      {"*", {1, 2, kRect}, {3, 4, kRect}, "-5 ", " 10 "},
      {"/", {1, 2, kRect}, {3, 4, kRect}, " .44 ", " 8E-002 "},  // first over second
      // 2 at 90 degrees: COS(pi/2) is not 0 in doubles.
      {"*", {2, 90, kPolar}, {1, 0, kRect}, " 1.224646799147353E-016 ", " 2 "},
      {"+", {1, 180, kPolar}, {1, 90, kPolar}, "-.9999999999999999 ", " 1 "},
      // A mode that is neither 0 nor 1 reads the fields as rectangular.
      {"+", {2, 90, 2}, {0, 0, kRect}, " 2 ", " 90 "},
      {"E", {0, 3.141592653589793, kRect}, {7, 7, kRect}, "-1 ", " 1.224646799147353E-016 "},
      {"E", {1, 0, kRect}, {0, 0, kRect}, " 2.718281828459045 ", " 0 "},
      // LN gives the argument from 0 up to two pi.
      {"L", {-1, 0, kRect}, {7, 7, kRect}, " 0 ", " 3.141592653589793 "},
      {"L", {0, -2, kRect}, {0, 0, kRect}, " .6931471805599453 ", " 4.71238898038469 "},
      {"L", {0, 2, kRect}, {0, 0, kRect}, " .6931471805599453 ", " 1.570796326794897 "},
      {"L", {1, -1, kRect}, {0, 0, kRect}, " .3465735902799727 ", " 5.497787143782138 "},
      {"L", {-1, -1, kRect}, {0, 0, kRect}, " .3465735902799727 ", " 3.926990816987241 "},
      {"L", {-1, 1, kRect}, {0, 0, kRect}, " .3465735902799727 ", " 2.356194490192345 "},
      {"L", {1, 0, kRect}, {0, 0, kRect}, " 0 ", " 0 "},
      // Just below the positive real axis the argument comes out as two pi,
      // a full turn: it is 0. A little further below it stays under two pi.
      {"L", {1, -1e-20, kRect}, {0, 0, kRect}, " 0 ", " 0 "},
      {"L", {1, -1e-15, kRect}, {0, 0, kRect}, " 0 ", " 6.283185307179585 "},
  };
  for (const OperationCase& c : cases) {
    const Complex first = calculator::rectangularForm(c.first.a, c.first.b, c.first.mode);
    const Complex second = calculator::rectangularForm(c.second.a, c.second.b, c.second.mode);
    const calculator::Outcome out = calculator::applyOperator(c.op, first, second, {});
    const std::string label = std::string(c.op) + " of " + std::to_string(c.first.a) + ", " +
                              std::to_string(c.first.b);
    ASSERT_EQ(out.status, Status::Ok) << label;
    EXPECT_EQ(output::freeFormNumber(out.value.re), c.re) << label;
    EXPECT_EQ(output::freeFormNumber(out.value.im), c.im) << label;
  }
}

TEST(CalculatorArithmetic, EXPOfTheLogarithmGivesTheTermBack) {
  for (const Complex z : {Complex{1, -1}, Complex{-3, 0.5}, Complex{0, -2}}) {
    const auto ln = calculator::applyOperator("L", z, {}, {});
    const auto back = calculator::applyOperator("E", ln.value, {}, {});
    EXPECT_NEAR(back.value.re, z.re, 1e-15);
    EXPECT_NEAR(back.value.im, z.im, 1e-15);
  }
}

TEST(CalculatorArithmetic, AnUnknownOperatorGivesThePreviousResult) {
  const auto out = calculator::applyOperator("x", {1, 1}, {2, 2}, {5, -6});
  EXPECT_EQ(out.status, Status::Ok);
  EXPECT_EQ(out.value.re, 5);
  EXPECT_EQ(out.value.im, -6);
}

struct FailureCase {
  const char* op;
  Complex first, second;
  Status status;
};

TEST(CalculatorArithmetic, ZeroDivisorsLogarithmsOfZeroAndOverflows) {
  const FailureCase cases[] = {
      {"/", {1, 0}, {0, 0}, Status::ZeroDivisor},
      {"/", {0, 0}, {0, 0}, Status::ZeroDivisor},
      {"/", {1, 0}, {-0.0, 0}, Status::ZeroDivisor},
      {"L", {0, 0}, {5, 5}, Status::LogOfZero},
      {"E", {710, 0}, {}, Status::Fault},
      {"E", {1e300, 1}, {}, Status::Fault},
      {"+", {1.7e308, 0}, {1.7e308, 0}, Status::Fault},
      {"-", {0, -1.7e308}, {0, 1.7e308}, Status::Fault},
      {"*", {1e200, 0}, {1e200, 0}, Status::Fault},
      // Only the imaginary part overflows: the pair fails as a whole.
      {"*", {1e200, 0}, {0, 1e200}, Status::Fault},
      {"/", {1e300, 0}, {1e-10, 0}, Status::Fault},  // the quotient overflows
      {"/", {1e300, 1e300}, {1e-300, 1e-300}, Status::Fault},
  };
  for (const FailureCase& c : cases) {
    EXPECT_EQ(calculator::applyOperator(c.op, c.first, c.second, {}).status, c.status)
        << c.op << " " << c.first.re << " " << c.first.im << " by " << c.second.re << " " << c.second.im;
  }
  EXPECT_EQ(calculator::applyOperator("E", {-1000, 1}, {}, {}).status, Status::Ok);  // EXP underflows to 0
}

struct LimitCase {
  const char* op;
  Complex first, second;
  bool shown;     // false: an overflow
  Complex result; // when shown
};

// A result is an overflow exactly when a part of it or its magnitude is
// beyond the largest double, 1.7976931348623157E+308: the free-form number
// shows every double up to there. Squares, products and quotients on the
// way that leave the range do not make an overflow of a result in range.
TEST(CalculatorArithmetic, ResultsUpToTheLargestDoubleAreShownAndBeyondItAreOverflows) {
  const double ln2 = 0.6931471805599453, ln10 = 2.302585092994046;
  const LimitCase cases[] = {
      {"+", {1e308, 0}, {7e307, 0}, true, {1.7e308, 0}},
      {"+", {1e308, 0}, {8e307, 0}, false, {}},
      {"+", {DBL_MAX, 0}, {0, 0}, true, {DBL_MAX, 0}},
      {"-", {-1e308, 0}, {7e307, 0}, true, {-1.7e308, 0}},
      {"-", {-1e308, 0}, {8e307, 0}, false, {}},
      // Both parts in range: the magnitude decides, 1.2E308 times the root of 2.
      {"+", {1.2e308, 0}, {0, 1.2e308}, true, {1.2e308, 1.2e308}},
      {"+", {1.3e308, 0}, {0, 1.3e308}, false, {}},
      {"*", {1e154, 0}, {1e154, 0}, true, {1e308, 0}},
      {"*", {0, 1e155}, {0, 1e154}, false, {}},
      {"*", {1e200, 0}, {1e-100, 0}, true, {1e100, 0}},
      {"/", {1, 0}, {1e-200, 0}, true, {1e200, 0}},        // the divisor's square is 0
      {"/", {1, 0}, {1e200, 0}, true, {1e-200, 0}},        // the divisor's square overflows
      {"/", {1e200, 3e200}, {1e200, 0}, true, {1, 3}},
      {"/", {1e300, 0}, {1e10, 0}, true, {1e290, 0}},      // a product overflows
      {"/", {0, 1e-300}, {1e-300, 0}, true, {0, 1}},
      {"/", {1, 0}, {5.6e-309, 0}, true, {1 / 5.6e-309, 0}},  // 1.79E308
      {"/", {1, 0}, {5.5e-309, 0}, false, {}},                 // 1.82E308
      {"E", {709.78, 0}, {}, true, {1.7928227943945155e308, 0}},
      {"E", {709.79, 0}, {}, false, {}},
      {"E", {709.78, 3.141592653589793}, {}, true, {-1.7928227943945155e308, 2.195574696593657e292}},
      // LN of a term whose magnitude or whose square is too large for a
      // double is in range all the same, and so is that of the smallest double.
      {"L", {1e200, 0}, {}, true, {200 * ln10, 0}},
      {"L", {DBL_MAX, DBL_MAX}, {}, true, {709.782712893384 + ln2 / 2, 0.7853981633974483}},
      {"L", {-DBL_MAX, 0}, {}, true, {709.782712893384, 3.141592653589793}},
      {"L", {1e-300, 1e10}, {}, true, {10 * ln10, 1.5707963267948966}},  // y / x overflows
      {"L", {5e-324, 0}, {}, true, {-744.4400719213812, 0}},
  };
  for (const LimitCase& c : cases) {
    const calculator::Outcome out = calculator::applyOperator(c.op, c.first, c.second, {});
    const std::string label = std::string(c.op) + " " + std::to_string(c.first.re) + " " +
                              std::to_string(c.first.im) + " by " + std::to_string(c.second.re);
    if (!c.shown) {
      EXPECT_EQ(out.status, Status::Fault) << label;
      continue;
    }
    ASSERT_EQ(out.status, Status::Ok) << label;
    EXPECT_DOUBLE_EQ(out.value.re, c.result.re) << label;
    EXPECT_DOUBLE_EQ(out.value.im, c.result.im) << label;
  }
}

struct TinyCase {
  const char* op;
  Complex first, second;
  Complex result;
};

// Squares of numbers below about 1E-154 fall out of the normal double range:
// they lose digits or become 0 without any sign. Results that are themselves
// in range keep all their digits all the same.
TEST(CalculatorArithmetic, TinyTermsKeepAllTheirDigits) {
  const TinyCase cases[] = {
      {"/", {1, 0}, {1e-200, 0}, {1e200, 0}},  // the divisor's square is 0
      {"/", {0, 1}, {0, 1e-200}, {1e200, 0}},
      {"/", {1e-170, 0}, {1e-170, 0}, {1, 0}},
      {"/", {1, 0}, {1.5e-160, 0}, {6.666666666666667e159, 0}},  // the divisor's square is subnormal
      {"/", {1.5e-300, 0}, {1.5e-10, 0}, {1e-290, 0}},           // so is a product above the line
      {"L", {1e-200, -1e-200}, {}, {-460.17044500852916, 5.497787143782138}},
      {"L", {1.5e-160, 0}, {}, {-368.00814977093915, 0}},
      {"L", {-1e-170, 0}, {}, {-391.43946580898777, 3.141592653589793}},
  };
  for (const TinyCase& c : cases) {
    const calculator::Outcome out = calculator::applyOperator(c.op, c.first, c.second, {});
    ASSERT_EQ(out.status, Status::Ok) << c.op << " " << c.first.re << " by " << c.second.re << " " << c.second.im;
    EXPECT_DOUBLE_EQ(out.value.re, c.result.re) << c.op << " " << c.first.re << " by " << c.second.re;
    EXPECT_DOUBLE_EQ(out.value.im, c.result.im) << c.op << " " << c.first.re << " by " << c.second.re;
  }
}

struct AngleCase {
  Complex z;
  const char* angle;  // free-form text
};

TEST(CalculatorResultAngle, FromZeroUpTo360Degrees) {
  const AngleCase cases[] = {
      {{3, 4}, " 53.13010235415598 "},
      {{-5, 0}, " 180 "},
      {{-1, 1.224646799147353e-16}, " 180 "},
      {{0, 1}, " 90 "},
      {{0, -1}, " 270 "},
      {{1, -1}, " 315 "},
      {{-1, -1}, " 225 "},
      {{-1, 1}, " 135 "},
      {{2, 0}, " 0 "},
      {{1, -1e-20}, " 0 "},  // 360 - 6E-19 is 360, shown as 0
      {{0, 0}, " 0 "},
      {{1e-310, 1}, " 90 "},    // im / re overflows: a quarter turn
      {{1e-310, -1}, " 270 "},
      {{-1e-310, 1}, " 90 "},
      {{1e200, 0}, " 0 "},
      {{1e-200, -1e200}, " 270 "},
  };
  for (const AngleCase& c : cases)
    EXPECT_EQ(output::freeFormNumber(calculator::resultAngle(c.z)), c.angle) << c.z.re << " " << c.z.im;
}

TEST(CalculatorResultAngle, MagnitudeUpToTheLargestDouble) {
  EXPECT_EQ(calculator::magnitude({3, -4}), 5);
  EXPECT_EQ(calculator::magnitude({0, 0}), 0);
  EXPECT_EQ(calculator::magnitude({1e-170, 0}), 1e-170);  // its square is 0
  EXPECT_EQ(calculator::magnitude({0, -1.5e-160}), 1.5e-160);
  EXPECT_DOUBLE_EQ(calculator::magnitude({3e-170, 4e-170}), 5e-170);
  EXPECT_EQ(calculator::magnitude({1e200, 0}), 1e200);  // its square overflows
  EXPECT_DOUBLE_EQ(calculator::magnitude({3e200, -4e200}), 5e200);
  EXPECT_DOUBLE_EQ(calculator::magnitude({1.2e308, 1.2e308}), 1.2e308 * 1.4142135623730951);
  EXPECT_EQ(calculator::magnitude({1.3e308, 1.3e308}), INFINITY);
}

}  // namespace
