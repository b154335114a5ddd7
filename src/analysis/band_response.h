// The end point's reflection over a band for the network as its tables
// stand, without drawing: what band tuning and the yield work out again and
// again with other element values. The start at each frequency (a measured
// load, a start typed with C or L, or a fixed start) is worked out once, and
// so is everything else that depends on the frequencies alone; the element
// values are taken afresh at every call.
#pragma once

#include <complex>
#include <cstddef>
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
  // number where the end point is undefined. These are the numbers of the
  // network's two-port (rf::networkTwoPort) terminated in the start, worked
  // out element by element on the reflection itself, several frequencies at
  // a time. `out` is resized to the band; a vector kept from call to call
  // costs no allocation.
  void magnitudes(const model::Network& net, std::vector<double>& out) const;

  // The largest |gamma| over the band and the first frequency index where it
  // is; an undefined point counts as infinitely far from a match.
  struct Worst {
    double gamma = 0;
    std::size_t at = 0;
  };
  Worst worst(const model::Network& net) const;

  // The end point's reflection at frequency index i (below the band's size)
  // as the last call of magnitudes or worst left it: not a number where
  // that call found it undefined.
  std::complex<double> reflection(std::size_t i) const { return {gammaRe_[i], gammaIm_[i]}; }

 private:
  // Four lanes at most: the band is kept padded to a multiple of them.
  static constexpr std::size_t kLaneWidth = 4;
  // The lines' angles over an evenly spaced band come from the angle at
  // every kAngleBlock-th frequency turned by the angles of the steps within
  // a block (see fillLinePhases).
  static constexpr std::size_t kAngleBlock = 8;

  void fillLinePhases(double effectiveLength) const;
  void refreshPhaseConstants(double lightSpeed) const;

  std::vector<double> frequencies_;
  std::size_t padded_ = 0;  // frequencies_.size() rounded up to kLaneWidth
  // At each frequency (padded with the last one): the start's reflection
  // (NaN where it is undefined) and the frequency itself.
  std::vector<double> startRe_, startIm_, paddedMHz_;

  // The phase constant 2 pi / lambda at each frequency for the propagation
  // constant it was worked out for, and whether it runs linearly over the
  // band (from beta0_ by betaStep_ a frequency).
  mutable bool betaReady_ = false;
  mutable double betaLightSpeed_ = 0;
  mutable std::vector<double> beta_;
  mutable bool evenBeta_ = false;
  mutable double beta0_ = 0, betaStep_ = 0;

  // Scratch kept from call to call: the sine and cosine of one line's angle
  // at every frequency, the factors of the lines (an element's row of
  // padded_ each), the padded result when the band fills no whole lanes,
  // the magnitudes of worst().
  mutable std::vector<double> sin_, cos_, blockSin_, blockCos_;
  mutable std::vector<double> lineRe_, lineIm_;
  mutable std::vector<double> paddedOut_, worstOut_;
  mutable std::vector<double> gammaRe_, gammaIm_;  // the last call's reflections
};

// SWR of a reflection of magnitude `gamma`: infinite from 1 on and for one
// that is not a number.
double swrOfMagnitude(double gamma);

}  // namespace analysis
