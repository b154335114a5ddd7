// The calculator's arithmetic and angle rules.
#include "calculator/complex_math.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>

#include "model/lanes.h"

namespace calculator {

namespace {

// Within the normal double range: from DBL_MIN to the largest double.
bool normal(double v) { return std::fabs(v) >= DBL_MIN && std::fabs(v) <= DBL_MAX; }

// Neither 0 nor in the normal range: a number whose square or product has
// lost digits at the bottom of the range or has overflowed at the top.
bool outsideNormalRange(double v) { return v != 0 && !normal(v); }

bool isZero(Complex z) { return z.re == 0 && z.im == 0; }

// A result is shown in both forms, so it is one only when its parts and its
// magnitude are all numbers the program can hold; anything larger is an
// overflow.
Outcome ok(Complex z) {
  const bool held = model::bothPartsFinite(z.re, z.im) && std::isfinite(magnitude(z));
  return held ? Outcome{Status::Ok, z} : Outcome{Status::Fault, {}};
}

constexpr Outcome kFault{Status::Fault, {}};

// Squares and products of numbers below about 1E-154 fall below the normal
// double range, where they keep fewer digits or none at all, and those of
// numbers above about 1E154 overflow, both without any sign in the result
// they are a step to. Where that happens the computation is done again on
// the numbers scaled by powers of two (which is exact), so a result that is
// itself in range keeps all its digits; a result out of range stays a fault.

// The binary exponent of a number's larger part; 0 for 0.
int scaleOf(Complex z) { return isZero(z) ? 0 : std::ilogb(std::max(std::fabs(z.re), std::fabs(z.im))); }

Complex scaled(Complex z, int exponent) { return {std::ldexp(z.re, -exponent), std::ldexp(z.im, -exponent)}; }

// first / second with both terms brought near 1 first.
Outcome scaledQuotient(Complex first, Complex second) {
  const int e1 = scaleOf(first), e2 = scaleOf(second);
  const Complex a = scaled(first, e1), b = scaled(second, e2);
  const double d = b.re * b.re + b.im * b.im;
  return ok({std::ldexp((b.re * a.re + b.im * a.im) / d, e1 - e2),
             std::ldexp((b.re * a.im - a.re * b.im) / d, e1 - e2)});
}

Outcome divide(Complex first, Complex second) {
  if (isZero(second)) return {Status::ZeroDivisor, {}};
  const double d = second.re * second.re + second.im * second.im;
  const double p[] = {second.re * first.re, second.im * first.im, second.re * first.im, first.re * second.im};
  if (!normal(d) || std::any_of(std::begin(p), std::end(p), outsideNormalRange)) return scaledQuotient(first, second);
  return ok({(p[0] + p[1]) / d, (p[2] - p[3]) / d});
}

// The modulus of z: the square root of the sum of its squares s, or from
// the parts themselves when s has left the normal range.
double modulus(Complex z, double s) { return normal(s) || isZero(z) ? std::sqrt(s) : std::hypot(z.re, z.im); }

// LN(SQR(s)); a modulus beyond the largest double is taken of the halved
// parts, and its logarithm is ln 2 more.
double logModulus(Complex z) {
  const double m = modulus(z, z.re * z.re + z.im * z.im);
  if (std::isfinite(m)) return std::log(m);
  return std::log(std::hypot(z.re / 2, z.im / 2)) + std::log(2.0);
}

Outcome exponential(Complex z) {
  const double e = std::exp(z.re);
  if (!std::isfinite(e)) return kFault;
  return ok({std::cos(z.im) * e, std::sin(z.im) * e});
}

Outcome logarithm(Complex z) {
  if (isZero(z)) return {Status::LogOfZero, {}};
  return ok({logModulus(z), logArgument(z.re, z.im)});
}

}  // namespace

double quarterTurn() { return std::atan(1.0); }

Complex rectangularForm(double a, double b, double mode) {
  if (mode != 1) return {a, b};
  const double t = quarterTurn() * b / 45;
  return {std::cos(t) * a, std::sin(t) * a};
}

Outcome applyOperator(const std::string& op, Complex first, Complex second, Complex previous) {
  const Complex& a = first;
  const Complex& b = second;
  if (op == "+") return ok({b.re + a.re, b.im + a.im});
  if (op == "-") return ok({a.re - b.re, a.im - b.im});
  if (op == "*") return ok({b.re * a.re - b.im * a.im, b.im * a.re + b.re * a.im});
  if (op == "/") return divide(a, b);
  if (op == "E") return exponential(a);
  if (op == "L") return logarithm(a);
  return ok(previous);
}

double logArgument(double x, double y) {
  const double q = quarterTurn();
  double t = 0;
  if (x != 0) {
    // A quotient beyond the largest double is an infinity, whose arctangent,
    // a quarter turn, is that of the true quotient to the last digit.
    t = std::atan(y / x);
  } else if (y > 0) {
    t = 2 * q;
  } else if (y < 0) {
    t = 6 * q;
  }
  if (x < 0) return 4 * q + t;
  if (x > 0 && y < 0) {
    // A small negative t does not change 8 x ATN(1): two pi is a full turn, 0.
    const double argument = 8 * q + t;
    return argument == 8 * q ? 0 : argument;
  }
  return t;
}

double magnitude(Complex z) { return modulus(z, z.re * z.re + z.im * z.im); }

double resultAngle(Complex z) {
  double a = 0;
  if (z.re != 0) {
    a = 45 * std::atan(z.im / z.re) / quarterTurn();  // as in logArgument, also for an infinite quotient
  } else if (z.im > 0) {
    a = 90;
  } else if (z.im < 0) {
    a = 270;
  }
  if (z.re < 0) a = 180 + a;
  else if (z.re > 0 && z.im < 0) a = 360 + a;
  return a == 360 ? 0 : a;
}

}  // namespace calculator
