// The end point's reflection over a band for the network as its tables
// stand, without drawing: what band tuning and the yield work out again and
// again with other element values. The start at each frequency (a measured
// load, a start typed with C or L, or a fixed start) is worked out once.
#pragma once

#include <cstddef>
#include <complex>
#include <optional>
#include <vector>

struct App;

namespace model {
struct Network;
}

namespace analysis {

class BandResponse {
 public:
  // The band's frequencies in MHz (any order), with the start `app` has.
  BandResponse(const App& app, std::vector<double> frequenciesMHz);

  const std::vector<double>& frequencies() const { return frequencies_; }

  // |gamma| of the end point at each frequency for `net`'s elements (its
  // elementCount and element tables, its z0 and propagation constant); not a
  // number where the end point is undefined.
  void magnitudes(const model::Network& net, std::vector<double>& out) const;

  // The largest |gamma| over the band and the first frequency index where it
  // is; an undefined point counts as infinitely far from a match.
  struct Worst {
    double gamma = 0;
    std::size_t at = 0;
  };
  Worst worst(const model::Network& net) const;

 private:
  std::vector<double> frequencies_;
  std::vector<std::optional<std::complex<double>>> starts_;
};

// SWR of a reflection of magnitude `gamma`: infinite from 1 on and for one
// that is not a number.
double swrOfMagnitude(double gamma);

}  // namespace analysis
