// The calculator's arithmetic: terms in rectangular or polar form, the four
// operations, EXP and LN, and the angle of a result. Values in, values out;
// a result that overflows is found here, so a caller never has to look at a
// non-finite number.
#pragma once

#include <string>

namespace calculator {

struct Complex {
  double re = 0;
  double im = 0;
};

// A quarter of pi as the arctangent of 1. Degrees and radians are converted
// with it (radians = quarterTurn * degrees / 45), and its multiples give the
// half, whole, three halves and double of pi.
double quarterTurn();

// A term's two fields as a rectangular number. Mode 1 reads them as the
// magnitude and the angle in degrees; every other mode as the real and
// imaginary part.
Complex rectangularForm(double a, double b, double mode);

enum class Status {
  Ok,           // `value` is the result
  ZeroDivisor,  // "/" by a second term of 0
  LogOfZero,    // "L" of a first term of 0
  Fault,        // an overflow: a part or the magnitude of the result beyond the largest double
};

struct Outcome {
  Status status = Status::Ok;
  Complex value;  // only meaningful when status is Ok
};

// The result of `op` ("+", "-", "*", "/", "E" or "L") on the two terms in
// rectangular form; "E" and "L" read the first term only. Any other operator
// gives `previous` back. The value of an Ok outcome is always finite, and so
// is its magnitude: it can be shown in both forms. Only a result too large
// for a double is a fault; squares, products and quotients on the way that
// leave the double range are worked out another way instead.
Outcome applyOperator(const std::string& op, Complex first, Complex second, Complex previous);

// The argument of x + jy in radians for the logarithm, from 0 up to (not
// including) two pi: -pi/4 comes out as 7/4 pi, and an argument that comes
// out as exactly two pi is 0. (0, 0) gives 0.
double logArgument(double x, double y);

// The magnitude of the result as shown; infinite when it is beyond the
// largest double (never for the value of an Ok outcome).
double magnitude(Complex z);

// The angle of the result in degrees from 0 up to 360 (an angle that comes
// out as exactly 360 is 0). (0, 0) gives 0.
double resultAngle(Complex z);

}  // namespace calculator
