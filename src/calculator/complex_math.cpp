// The calculator's arithmetic and angle rules.
#include "calculator/complex_math.h"

#include <cmath>

namespace calculator {

namespace {

bool finite(Complex z) { return std::isfinite(z.re) && std::isfinite(z.im); }

Outcome ok(Complex z) { return finite(z) ? Outcome{Status::Ok, z} : Outcome{Status::Fault, {}}; }

constexpr Outcome kFault{Status::Fault, {}};

Outcome divide(Complex first, Complex second) {
  const double d = second.re * second.re + second.im * second.im;
  if (!std::isfinite(d)) return kFault;
  if (d == 0) return {Status::ZeroDivisor, {}};
  return ok({(second.re * first.re + second.im * first.im) / d, (second.re * first.im - first.re * second.im) / d});
}

Outcome exponential(Complex z) {
  const double e = std::exp(z.re);
  if (!std::isfinite(e)) return kFault;
  return ok({std::cos(z.im) * e, std::sin(z.im) * e});
}

Outcome logarithm(Complex z) {
  const double s = z.re * z.re + z.im * z.im;
  if (!std::isfinite(s)) return kFault;
  if (s == 0) return {Status::LogOfZero, {}};
  const std::optional<double> argument = logArgument(z.re, z.im);
  if (!argument) return kFault;
  return ok({std::log(std::sqrt(s)), *argument});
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
  const double m = std::sqrt(z.re * z.re + z.im * z.im);
  if (!std::isfinite(m)) return std::nullopt;
  return m;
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
