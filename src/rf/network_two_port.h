// The matching network as a two-port: every element's scattering matrix at
// one frequency and their cascade in chain order, referred to the chart's z0.
// Port 1 is the generator side (the end point of the chain), port 2 the load
// side (the start impedance): element 1 sits next to port 2, the last
// element next to port 1.
#pragma once

#include <complex>
#include <optional>
#include <vector>

namespace model {
struct Network;
}

namespace rf {

using Complex = std::complex<double>;

// Scattering parameters referred to one real reference impedance at both
// ports (the chart's z0). Every entry is finite in a TwoPort that a function
// below returns.
struct TwoPort {
  Complex s11, s21, s12, s22;
};

// A straight connection: S11 = S22 = 0, S21 = S12 = 1.
inline constexpr TwoPort kThrough{{0, 0}, {1, 0}, {1, 0}, {0, 0}};

// An element as the element tables hold it: kind and connection as
// character codes; ohm, microhenry, picofarad, metre, dB per metre.
struct NetworkElement {
  double kindCode = 0;
  double mainValue = 0;
  double connCode = 0;
  double auxValue = 0;
  double velocityFactor = 0;
  double attenuationDb = 0;
};

// Elements 1..elementCount of the model, in chain order.
std::vector<NetworkElement> networkElements(const model::Network& net);

// What every element's two-port depends on besides its own values.
struct TwoPortConditions {
  double frequencyMHz = 0;
  double z0 = 0;                   // ohm, not 0
  double propagationConstant = 0;  // metre times MHz (the configured one)
};

// One element's two-port, with the program's own rules for its value:
// - Z, L, C in series: an impedance z (normalised to z0) between the ports,
//   ABCD [[1, z], [0, 1]]: S11 = S22 = z / (z + 2), S21 = S12 = 2 / (z + 2);
//   across the chain an admittance y, ABCD [[1, 0], [y, 1]]:
//   S11 = S22 = -y / (y + 2), S21 = S12 = 2 / (y + 2). A parallel Z with
//   R = 0 or X = 0 takes 1e-35 S for the missing part, as the chart does.
//   An infinite value (a series C of 0 pF, a parallel L of 0 uH) is its
//   physical limit: an open circuit in series (S11 = S22 = 1), a short
//   across (S11 = S22 = -1), nothing passing (S21 = S12 = 0).
// - T in cascade: a line of impedance Zt and effective length l / v, with
//   rho = (Zt - z0) / (Zt + z0) and P = exp(-(alpha + j beta) l / v):
//   S11 = S22 = rho (1 - P^2) / (1 - rho^2 P^2), S21 = S12 = P (1 - rho^2) /
//   (1 - rho^2 P^2); alpha = dB per metre / 8.68589, beta = 2 pi f / c.
// - T as a stub (connections 1 to 4): the stub's input impedance (1, 2) in
//   series or its admittance (3, 4) across, as above; its far end is the
//   chart's open or short moved inside by 1e-12.
// - A kind or connection that the chart does not evaluate passes the point
//   on: kThrough.
// nullopt where the two-port has no finite S-parameters referred to z0: a
// line of impedance 0, a velocity factor of 0, a value that is not a number,
// an element of normalised impedance (admittance) -2 in series (across).
std::optional<TwoPort> elementTwoPort(const NetworkElement& e, const TwoPortConditions& c);

// The cascade of every element's two-port in chain order: element 1 at
// port 2, the last at port 1 (kThrough for no element). nullopt when one
// element's two-port or the cascade is not defined.
std::optional<TwoPort> networkTwoPort(const std::vector<NetworkElement>& elements, double frequencyMHz, double z0,
                                      double propagationConstant);

// Two two-ports joined: port 2 of generatorSide to port 1 of loadSide. The
// entries may come out infinite or not a number where the two reflect into
// each other wholly (1 - S22 S11' = 0 with a wave passing); a part that no
// wave passes is left out exactly, so two opens in series are still an open.
TwoPort cascade(const TwoPort& generatorSide, const TwoPort& loadSide);

// The reflection coefficient seen at port 1 when port 2 ends in a load of
// reflection coefficient gammaLoad (both referred to z0):
// S11 + S12 S21 gammaLoad / (1 - S22 gammaLoad). nullopt when that is not a
// finite number.
std::optional<Complex> terminated(const TwoPort& network, Complex gammaLoad);

}  // namespace rf
