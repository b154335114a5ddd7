// Transmission-line sections: the transform of an impedance along a possibly
// lossy line, and the points of a section in cascade or used as a stub.
#pragma once

#include "model/element_steps.h"

namespace model {

// Connection digits "0".."4"; any other character is a section in cascade.
enum class LineConnection { Cascade, SeriesOpenStub, SeriesShortStub, ParallelOpenStub, ParallelShortStub };
LineConnection lineConnection(double connCode);

// What tanh((alpha + j beta) le) is made of at one point: tanh and
// 1 / cosh^2 of the loss alpha le, sine and cosine of the angle beta le.
struct LinePhase {
  double th = 0, sech2 = 1, sin = 0, cos = 1;
};
LinePhase linePhase(double alphaLe, double betaLe);

// T = tanh((alpha + j beta) le), given alpha le in nepers and beta le in
// radians. Finite for every finite input, also at the odd quarter-wave points
// of a lossless line.
Immittance lineTanh(const LinePhase& p);
inline Immittance lineTanh(double alphaLe, double betaLe) { return lineTanh(linePhase(alphaLe, betaLe)); }

// The input impedance of a line whose tanh(gamma le) is T, loaded with zl,
// both normalised to the line impedance: n / m with n = zl + T and
// m = 1 + zl T. The quotient is left to the caller, which folds it into the
// one division that gives the point's reflection coefficient.
struct LineInput {
  Immittance n;
  Immittance m;
};
LineInput transformAlongLine(Immittance zl, Immittance t);

// The values of a "T" element as the element tables hold them.
struct LineElement {
  double length = 0;          // metre
  double lineImpedance = 0;   // Zt, ohm
  double velocityFactor = 0;
  double attenuationDb = 0;   // dB per metre
  double connCode = 0;
};

struct LineConditions {
  double f0 = 0;          // MHz
  double z0 = 0;          // ohm
  double lightSpeed = 0;  // metre times MHz
  double piValue = 0;
};

// A section prepared once for tracing from a fixed previous point.
struct LineSection {
  LineConnection connection = LineConnection::Cascade;
  double length = 0;
  double velocityFactor = 0;
  double alpha = 0;     // nepers per metre of effective length
  double beta = 0;      // radians per metre of effective length
  double zt = 0;        // line impedance / z0
  Immittance load;      // what the line sees at its far end, normalised to the line
  Immittance previousZ;  // the previous point, normalised to z0
  Immittance previousY;
};
LineSection prepareLineSection(Reflection previous, const LineElement& e, const LineConditions& c);

// Effective length at point j of `points`: the physical length reached,
// divided by the velocity factor.
inline double effectiveLength(const LineSection& s, double j, double points) {
  return s.length * j / (points * s.velocityFactor);
}

// The reflection coefficient after the section at one phase of the line.
Reflection lineStepAt(const LineSection& s, const LinePhase& p);

// The reflection coefficient after the section at effective length le.
inline Reflection lineStep(const LineSection& s, double le) {
  return lineStepAt(s, linePhase(s.alpha * le, s.beta * le));
}

// The points j = 1, 2, ... of a section of `points` points, in order. From
// one point to the next the angle and the loss grow by the same amount, so
// the sine, cosine and exponential of a point follow from the last one by a
// rotation and a product instead of calls of the library functions; over 100
// points this drifts from the direct values by about 1e-14.
class LineTrace {
 public:
  LineTrace(const LineSection& s, double points);
  Reflection next();

 private:
  const LineSection& s_;
  bool lossy_;
  double sign_;                        // the sign of the loss alpha le
  double stepCos_, stepSin_, stepEm1_;  // one step: rotation, e^(-2|loss|) - 1
  double cos_ = 1, sin_ = 0, em1_ = 0;  // at the current point
};

}  // namespace model
