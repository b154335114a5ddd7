// The export files' bytes (see touchstone_writer.h).
#include "rf/touchstone_writer.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace rf {

namespace {

std::string number(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// A field of the table: empty when the value is not a finite number.
std::string field(double v) { return std::isfinite(v) ? number(v) : std::string(); }

bool isFinite(Complex z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

std::string header(const char* what, double z0) {
  return std::string("! VELMORA ") + what + "\n# MHz S RI R " + number(z0) + "\n";
}

// The data line of one frequency, or the comment that stands in for it.
std::string dataLine(double frequencyMHz, const std::vector<Complex>& values, bool defined) {
  bool finite = defined && std::isfinite(frequencyMHz);
  for (const Complex& v : values) finite = finite && isFinite(v);
  if (!finite) return "! not defined at " + number(frequencyMHz) + " MHz\n";
  std::string line = number(frequencyMHz);
  for (const Complex& v : values) line += " " + number(v.real()) + " " + number(v.imag());
  return line + "\n";
}

}  // namespace

std::string touchstoneOnePort(const std::vector<ReflectionPoint>& points, double z0) {
  std::string text = header("sweep: reflection coefficient of the network's end point, referred to z0", z0);
  for (const ReflectionPoint& p : points)
    text += dataLine(p.frequencyMHz, {p.gamma.value_or(Complex())}, p.gamma.has_value());
  return text;
}

std::string touchstoneTwoPort(const std::vector<TwoPortPoint>& points, double z0) {
  std::string text = header(
      "matching network as a two-port referred to z0: port 1 the generator side, port 2 the load side", z0);
  for (const TwoPortPoint& p : points) {
    const TwoPort s = p.s.value_or(TwoPort{});
    text += dataLine(p.frequencyMHz, {s.s11, s.s21, s.s12, s.s22}, p.s.has_value());
  }
  return text;
}

std::string sweepCsv(const std::vector<ReflectionPoint>& points, double z0) {
  std::string text = "frequency_MHz,gamma_re,gamma_im,return_loss_dB,swr,r_ohm,x_ohm\n";
  for (const ReflectionPoint& p : points) {
    text += field(p.frequencyMHz);
    if (!p.gamma) {
      text += ",,,,,,\n";
      continue;
    }
    const Complex g = *p.gamma;
    const double magnitude = std::abs(g);
    // 0 - x, not -x: a load on the unit circle has a return loss of 0 dB, not -0.
    const double returnLoss = 0 - 20 * std::log10(magnitude);
    const double swr = magnitude < 1 ? (1 + magnitude) / (1 - magnitude) : NAN;
    const Complex z = z0 * (1.0 + g) / (1.0 - g);
    for (const double v : {g.real(), g.imag(), returnLoss, swr, z.real(), z.imag()}) text += "," + field(v);
    text += "\n";
  }
  return text;
}

}  // namespace rf
