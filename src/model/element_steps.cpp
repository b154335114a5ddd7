// The series and parallel increments of Z, L and C elements.
#include "model/element_steps.h"

#include <cmath>

#include "model/network.h"

namespace model {

namespace {

// The admittance of a Z element standing in for a zero part.
constexpr double kTinyAdmittance = 1e-35;
// MHz times pF to the unit of the other factors.
constexpr double kMegaPico = 1e-6;

// Normalised impedance added in series: (dr, dx) at t = 1.
Immittance seriesIncrement(const LumpedElement& e, const StepConditions& c) {
  const double pi = c.piValue, f = c.f0;
  if (e.kindCode == kKindZ) return {e.mainValue / c.z0, e.auxValue / c.z0};
  if (e.kindCode == kKindL) return {0, 2 * pi * f * e.mainValue / c.z0};
  if (e.kindCode == kKindC) return {0, -1 / (2 * pi * f * e.mainValue * kMegaPico * c.z0)};
  return {};
}

// Normalised admittance added across the chain: (dg, db) at t = 1.
Immittance parallelIncrement(const LumpedElement& e, const StepConditions& c) {
  const double pi = c.piValue, f = c.f0;
  if (e.kindCode == kKindZ) {
    const double r = e.mainValue, x = e.auxValue, w = r * r + x * x;
    const double ge = r != 0 ? r / w : kTinyAdmittance;
    const double be = x != 0 ? -x / w : kTinyAdmittance;
    return {c.z0 * ge, c.z0 * be};
  }
  if (e.kindCode == kKindC) return {0, 2 * pi * f * e.mainValue * kMegaPico * c.z0};
  if (e.kindCode == kKindL) return {0, -c.z0 / (2 * pi * f * e.mainValue)};
  return {};
}

}  // namespace

LumpedStep prepareLumpedStep(Reflection previous, const LumpedElement& e, Placement placement,
                             const StepConditions& c) {
  const Immittance z = impedanceOf(previous);
  if (placement == Placement::Series) return {placement, z, seriesIncrement(e, c)};
  return {placement, inverse(z), parallelIncrement(e, c)};
}


}  // namespace model
