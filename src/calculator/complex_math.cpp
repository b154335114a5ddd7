// The calculator's arithmetic and angle rules.
#include "calculator/complex_math.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>

namespace calculator {

namespace {

bool finite(Complex z) { return std::isfinite(z.re) && std::isfinite(z.im); }

Outcome ok(Complex z) { return finite(z) ? Outcome{Status::Ok, z} : Outcome{Status::Fault, {}}; }

constexpr Outcome kFault{Status::Fault, {}};

bool isZero(Complex z) { return z.re == 0 && z.im == 0; }

// Squares and products of numbers below about 1E-154 fall below the normal
// double range, where they keep fewer digits or none at all, without any
// sign. Where that happens the computation is done again on the numbers
// scaled by powers of two (which is exact), so a result that is itself in
// range keeps all its digits; an overflow stays a fault.
bool belowNormalRange(double v) { return v != 0 && std::fabs(v) < DBL_MIN; }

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
  if (!std::isfinite(d)) return kFault;
  const double p[] = {second.re * first.re, second.im * first.im, second.re * first.im, first.re * second.im};
  if (d < DBL_MIN || std::any_of(std::begin(p), std::end(p), belowNormalRange)) return scaledQuotient(first, second);
  return ok({(p[0] + p[1]) / d, (p[2] - p[3]) / d});
}

// The modulus of z from the sum of its squares s, or from the scaled parts
// when s has left the normal range at the bottom.
double modulus(Complex z, double s) { return s < DBL_MIN && !isZero(z) ? std::hypot(z.re, z.im) : std::sqrt(s); }

Outcome exponential(Complex z) {
  const double e = std::exp(z.re);
  if (!std::isfinite(e)) return kFault;
  return ok({std::cos(z.im) * e, std::sin(z.im) * e});
}

Outcome logarithm(Complex z) {
  if (isZero(z)) return {Status::LogOfZero, {}};
  const double s = z.re * z.re + z.im * z.im;
  if (!std::isfinite(s)) return kFault;
  const std::optional<double> argument = logArgument(z.re, z.im);
  if (!argument) return kFault;
  return ok({std::log(modulus(z, s)), *argument});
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

std::optional<double> logArgument(double x, double y) {
  const double q = quarterTurn();
  double t = 0;
  if (x != 0) {
    const double ratio = y / x;
    if (!std::isfinite(ratio)) return std::nullopt;
    t = std::atan(ratio);
  } else if (y > 0) {
    t = 2 * q;
  } else if (y < 0) {
    t = 6 * q;
  }
  if (x < 0) return 4 * q + t;
  if (x > 0 && y < 0) return 8 * q + t;
  return t;
}

std::optional<double> magnitude(Complex z) {
  const double s = z.re * z.re + z.im * z.im;
  if (!std::isfinite(s)) return std::nullopt;
  return modulus(z, s);
}

std::optional<double> resultAngle(Complex z) {
  double a = 0;
  if (z.re != 0) {
    const double ratio = z.im / z.re;
    if (!std::isfinite(ratio)) return std::nullopt;
    a = 45 * std::atan(ratio) / quarterTurn();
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
