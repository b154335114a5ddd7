// Element two-ports and their cascade (see network_two_port.h).
#include "rf/network_two_port.h"

#include <algorithm>
#include <cmath>

#include "model/element_steps.h"
#include "model/line_section.h"
#include "state/network.h"

namespace rf {

namespace {

bool isFinite(Complex z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

bool isFinite(const TwoPort& s) { return isFinite(s.s11) && isFinite(s.s21) && isFinite(s.s12) && isFinite(s.s22); }

std::optional<TwoPort> definedOnly(const TwoPort& s) {
  if (!isFinite(s)) return std::nullopt;
  return s;
}

// An impedance z in series (or an admittance across, acrossChain), normalised
// to z0.
std::optional<TwoPort> seriesOrShunt(Complex w, bool acrossChain) {
  const Complex reflected = (acrossChain ? -w : w) / (w + 2.0);
  const Complex passed = 2.0 / (w + 2.0);
  return definedOnly({reflected, passed, passed, reflected});
}

// The physical limit of an infinite element: an open in series, a short across.
TwoPort blocked(bool acrossChain) {
  const Complex r = acrossChain ? -1.0 : 1.0;
  return {r, 0.0, 0.0, r};
}

std::optional<TwoPort> lumpedTwoPort(const NetworkElement& e, model::Placement placement, const TwoPortConditions& c) {
  const model::Immittance inc = model::lumpedIncrement({e.kindCode, e.mainValue, e.auxValue}, placement,
                                                       {c.frequencyMHz, c.z0, model::kStoredPi});
  const bool acrossChain = placement == model::Placement::Parallel;
  if (model::atPhysicalLimit(inc)) return blocked(acrossChain);
  return seriesOrShunt({inc.re, inc.im}, acrossChain);
}

std::optional<TwoPort> lineTwoPort(const NetworkElement& e, const TwoPortConditions& c) {
  const model::LineConditions conditions = model::lineConditions(c.frequencyMHz, c.z0, c.propagationConstant, model::kStoredPi);
  const model::LineSection s = model::prepareLineSection(
      {e.mainValue, e.auxValue, e.velocityFactor, e.attenuationDb, e.connCode}, conditions);
  // A line of impedance 0 is no line the chart can evaluate either.
  if (!(s.zt != 0) || !std::isfinite(s.zt)) return std::nullopt;
  const double le = model::effectiveLength(s, 1, 1);
  if (!std::isfinite(le) || !std::isfinite(s.alpha) || !std::isfinite(s.beta)) return std::nullopt;
  if (model::isStubSection(s.connection)) {
    const model::Immittance w = model::lineFactor(s, model::linePhase(s.alpha * le, s.beta * le));
    return seriesOrShunt({w.re, w.im}, s.shape.acrossChain);
  }
  const Complex p = std::exp(-Complex(s.alpha, s.beta) * le);
  const Complex rho = (s.zt - 1) / (s.zt + 1);
  const Complex p2 = p * p, rho2 = rho * rho;
  const Complex den = 1.0 - rho2 * p2;
  const Complex reflected = rho * (1.0 - p2) / den;
  const Complex passed = p * (1.0 - rho2) / den;
  return definedOnly({reflected, passed, passed, reflected});
}

}  // namespace

std::vector<NetworkElement> networkElements(const model::Network& net) {
  const int count = static_cast<int>(std::clamp(net.elementCount, 0.0, static_cast<double>(model::kMaxElements)));
  std::vector<NetworkElement> elements;
  for (int k = 1; k <= count; ++k)
    elements.push_back({model::kindCode(net, k), model::mainValue(net, k), model::connCode(net, k),
                        model::auxValue(net, k), model::velocityFactor(net, k), model::attenuationDb(net, k)});
  return elements;
}

std::optional<TwoPort> elementTwoPort(const NetworkElement& e, const TwoPortConditions& c) {
  if (!std::isfinite(c.frequencyMHz) || !std::isfinite(c.z0) || c.z0 == 0) return std::nullopt;
  model::Placement placement = model::Placement::Series;
  switch (model::elementStepKind(e.kindCode, e.connCode, placement)) {
    case model::ElementStepKind::Line: return lineTwoPort(e, c);
    case model::ElementStepKind::Lumped: return lumpedTwoPort(e, placement, c);
    case model::ElementStepKind::Unknown: break;
  }
  return kThrough;
}

std::optional<TwoPort> networkTwoPort(const std::vector<NetworkElement>& elements, double frequencyMHz, double z0,
                                      double propagationConstant) {
  const TwoPortConditions c{frequencyMHz, z0, propagationConstant};
  if (!std::isfinite(frequencyMHz) || !std::isfinite(z0) || z0 == 0) return std::nullopt;
  TwoPort chain = kThrough;
  for (const NetworkElement& e : elements) {
    const std::optional<TwoPort> element = elementTwoPort(e, c);
    if (!element) return std::nullopt;
    // Each element is one step nearer the generator than the ones before it.
    const std::optional<TwoPort> joined = definedOnly(cascade(*element, chain));
    if (!joined) return std::nullopt;
    chain = *joined;
  }
  return chain;
}

TwoPort cascade(const TwoPort& a, const TwoPort& b) {
  const Complex den = 1.0 - a.s22 * b.s11;
  const Complex zero = 0.0;
  const Complex forward = a.s21 * b.s21, backward = a.s12 * b.s12;
  const Complex roundA = a.s12 * a.s21, roundB = b.s21 * b.s12;
  return {a.s11 + (roundA == zero ? zero : roundA * b.s11 / den), forward == zero ? zero : forward / den,
          backward == zero ? zero : backward / den, b.s22 + (roundB == zero ? zero : roundB * a.s22 / den)};
}

std::optional<Complex> terminated(const TwoPort& s, Complex gammaLoad) {
  const Complex round = s.s12 * s.s21;
  const Complex gamma = round == Complex(0.0) ? s.s11 : s.s11 + round * gammaLoad / (1.0 - s.s22 * gammaLoad);
  if (!isFinite(gamma)) return std::nullopt;
  return gamma;
}

}  // namespace rf
