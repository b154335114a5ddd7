// Transmission-line sections: the transform of an impedance along a possibly
// lossy line, and the points of a section in cascade or used as a stub.
#pragma once

#include "model/element_steps.h"

namespace model {

// Connection digits "0".."4"; any other character is a section in cascade.
enum class LineConnection { Cascade, SeriesOpenStub, SeriesShortStub, ParallelOpenStub, ParallelShortStub };
LineConnection lineConnection(double connCode);

// T = tanh((alpha + j beta) le), given alpha le in nepers and beta le in
// radians. Finite for every finite input, also at the odd quarter-wave points
// of a lossless line.
Immittance lineTanh(double alphaLe, double betaLe);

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

// The reflection coefficient after the section at effective length le.
Reflection lineStep(const LineSection& s, double le);

}  // namespace model
