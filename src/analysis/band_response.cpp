// The band response: the start's reflection carried through the chain one
// element at a time, each element's step the one quotient of the chart's
// steps (model::stepQuotient) with the element's factor at each frequency,
// several frequencies a lane. The numbers are those of the network's
// two-port terminated in the start (rf::networkTwoPort, rf::terminated):
// an element whose two-port is undefined there leaves the point undefined,
// one at its physical limit leaves the open or the short it is.
#include "analysis/band_response.h"

// Lanes4 values are passed only between inline functions of the wide pass,
// which is compiled for the vector unit as a whole (the headers' templates
// included; the note comes at the end of the file, where the templates are
// made, so it is off for the whole file).
#pragma GCC diagnostic ignored "-Wpsabi"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <optional>

#include "chart/start_at_frequency.h"
#include "model/element_steps.h"
#include "model/lanes.h"
#include "model/line_section.h"
#include "state/app.h"

namespace analysis {

namespace {

constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();

// What one element does over the band, worked out once a call.
enum class ElementMode { Lumped, Line, Undefined };
struct PreparedElement {
  ElementMode mode = ElementMode::Undefined;
  double kind = 0, mainValue = 0, auxValue = 0;  // a lumped element
  model::Placement placement = model::Placement::Series;
  double limitRe = 0;      // a lumped element at its physical limit: +1 or -1
  bool stub = false;       // a line used as a stub
  model::StepShape shape{};
  const double* factorRe = nullptr;  // a line's factor at each frequency
  const double* factorIm = nullptr;
};

// Everything a call works with: the elements and the band's columns.
struct Chain {
  const PreparedElement* elements;
  int count;
  double z0;
  std::size_t padded;
  const double *startRe, *startIm, *mhz;
  double* out;
  double *gammaRe, *gammaIm;
};

template <typename V>
inline auto notMinusTwo(V re, V im) {
  return ~(model::equal(re, model::splat<V>(-2)) & model::equal(im, model::splat<V>(0)));
}
template <typename V>
inline auto notNaN(V re, V im) {
  return model::equal(re, re) & model::equal(im, im);
}

// The chain over the band, V lanes at a time. Every lane keeps whether its
// point is still defined: an element whose two-port has no finite
// S-parameters (a lumped or stub factor of -2, one that is not a number) or a
// step that leaves no finite reflection makes it undefined for good.
template <typename V>
[[gnu::always_inline]] inline void chainOver(const Chain& c) {
  constexpr int kLanes = model::kLaneCount<V>;
  for (std::size_t j = 0; j < c.padded; j += kLanes) {
    V gr = model::loadLanes<V>(c.startRe + j), gi = model::loadLanes<V>(c.startIm + j);
    auto defined = model::bothPartsFinite(gr, gi);
    const model::StepConditionsOf<V> conditions{model::loadLanes<V>(c.mhz + j), c.z0, model::kStoredPi};
    for (int e = 0; e < c.count; ++e) {
      const PreparedElement& el = c.elements[e];
      if (el.mode == ElementMode::Lumped) {
        const model::ImmittanceOf<V> w =
            model::lumpedIncrementOf(el.kind, model::splat<V>(el.mainValue), model::splat<V>(el.auxValue), el.placement,
                                     conditions);
        const auto finite = model::bothPartsFinite(w.re, w.im);
        const auto limit = notNaN(w.re, w.im) & ~finite;
        defined = defined & ((finite & notMinusTwo(w.re, w.im)) | limit);
        const model::StepQuotient<V> q =
            model::stepQuotient(model::stepStartOf(gr, gi, model::shapeOf<V>(el.shape)), w.re, w.im);
        gr = model::select(limit, model::splat<V>(el.limitRe), q.re);
        gi = model::select(limit, model::splat<V>(0), q.im);
      } else if (el.mode == ElementMode::Line) {
        const V wr = model::loadLanes<V>(el.factorRe + j), wi = model::loadLanes<V>(el.factorIm + j);
        if (el.stub) defined = defined & model::bothPartsFinite(wr, wi) & notMinusTwo(wr, wi);
        const model::StepQuotient<V> q =
            model::stepQuotient(model::stepStartOf(gr, gi, model::shapeOf<V>(el.shape)), wr, wi);
        gr = q.re;
        gi = q.im;
      } else {
        defined = defined & ~defined;
      }
      defined = defined & model::bothPartsFinite(gr, gi);
    }
    const V m2 = gr * gr + gi * gi;
    V m = model::splat<V>(0);
    for (int i = 0; i < kLanes; ++i) m[i] = std::sqrt(m2[i]);
    // A reflection too large to be squared keeps its size.
    const auto overflow = model::equal(m2, model::splat<V>(std::numeric_limits<double>::infinity()));
    for (int i = 0; i < kLanes; ++i)
      if (overflow[i] != 0) m[i] = std::hypot(gr[i], gi[i]);
    const V nan = model::splat<V>(kUndefined);
    model::storeLanes(c.out + j, model::select(defined, m, nan));
    model::storeLanes(c.gammaRe + j, model::select(defined, gr, nan));
    model::storeLanes(c.gammaIm + j, model::select(defined, gi, nan));
  }
}

// A line's factor of the chain step at each frequency from the sine and
// cosine of its angle there: tanh of the line in cascade, the stub's own
// impedance or admittance as a stub.
struct LineFactors {
  const model::LineSection* section;
  double th, sech2;
  const double *sin, *cos;
  double *re, *im;
  std::size_t padded;
};
template <typename V>
[[gnu::always_inline]] inline void lineFactorsOver(const LineFactors& l) {
  constexpr int kLanes = model::kLaneCount<V>;
  const V th = model::splat<V>(l.th), sech2 = model::splat<V>(l.sech2);
  for (std::size_t j = 0; j < l.padded; j += kLanes) {
    const model::Factor<V> t = model::lineTanhOf(th, sech2, model::loadLanes<V>(l.sin + j), model::loadLanes<V>(l.cos + j));
    const model::Factor<V> w = model::isStubSection(l.section->connection) ? model::stubFactorOf(*l.section, t) : t;
    model::storeLanes(l.re + j, w.re);
    model::storeLanes(l.im + j, w.im);
  }
}

// Two lanes at a time, and four where the processor has the vector unit
// (compiled for AVX2 without the fused multiply-add, so that every product
// is rounded as in the narrow one and both give the same numbers).
void chainNarrow(const Chain& c) { chainOver<model::Lanes>(c); }
void lineFactorsNarrow(const LineFactors& l) { lineFactorsOver<model::Lanes>(l); }
// Only where the build optimises: an unoptimised build (the sanitizers')
// leaves the lane helpers out of line, and a four-lane vector handed from
// this AVX2 code to a helper compiled without it is passed in another way.
#if defined(__x86_64__) && defined(__GNUC__) && defined(__OPTIMIZE__)
[[gnu::target("avx2"), gnu::flatten]] void chainWide(const Chain& c) { chainOver<model::Lanes4>(c); }
[[gnu::target("avx2"), gnu::flatten]] void lineFactorsWide(const LineFactors& l) {
  lineFactorsOver<model::Lanes4>(l);
}
bool wideLanesAvailable() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
#else
void chainWide(const Chain& c) { chainNarrow(c); }
void lineFactorsWide(const LineFactors& l) { lineFactorsNarrow(l); }
bool wideLanesAvailable() { return false; }
#endif
const bool kWideLanesAvailable = wideLanesAvailable();

int chainLength(const model::Network& net) {
  if (!(net.elementCount >= 1)) return 0;
  return static_cast<int>(std::min(net.elementCount, static_cast<double>(model::kMaxElements)));
}

}  // namespace

BandResponse::BandResponse(const App& app, std::vector<double> frequenciesMHz)
    : frequencies_(std::move(frequenciesMHz)) {
  const std::size_t n = frequencies_.size();
  padded_ = (n + kLaneWidth - 1) / kLaneWidth * kLaneWidth;
  startRe_.assign(padded_, 0);
  startIm_.assign(padded_, 0);
  paddedMHz_.assign(padded_, 0);
  for (std::size_t i = 0; i < padded_; ++i) {
    // The lanes past the band repeat its last frequency; nobody reads them.
    const double f = frequencies_[std::min(i, n - 1)];
    paddedMHz_[i] = f;
    const std::optional<std::complex<double>> s = i < n ? chart::startReflectionAt(app, f) : std::nullopt;
    startRe_[i] = s ? s->real() : (i < n ? kUndefined : 0);
    startIm_[i] = s ? s->imag() : (i < n ? kUndefined : 0);
  }
  sin_.assign(padded_, 0);
  cos_.assign(padded_, 0);
  blockSin_.assign(padded_ / kAngleBlock + 1 + kAngleBlock, 0);
  blockCos_.assign(blockSin_.size(), 0);
  lineRe_.assign(padded_ * model::kMaxElements, 0);
  lineIm_.assign(lineRe_.size(), 0);
  paddedOut_.assign(padded_, 0);
  gammaRe_.assign(padded_, kUndefined);
  gammaIm_.assign(padded_, kUndefined);
  worstOut_.reserve(n);
  beta_.assign(padded_, 0);
  refreshPhaseConstants(app.net.lightSpeed);
}

void BandResponse::refreshPhaseConstants(double lightSpeed) const {
  if (betaReady_ && betaLightSpeed_ == lightSpeed) return;
  betaReady_ = true;
  betaLightSpeed_ = lightSpeed;
  double largest = 0;
  for (std::size_t i = 0; i < padded_; ++i) {
    // As the chart's line step works it out: 2 pi / lambda, lambda = c / f.
    beta_[i] = model::lineConditions(paddedMHz_[i], 0, lightSpeed, model::kStoredPi).beta;
    largest = std::max(largest, std::fabs(beta_[i]));
  }
  const std::size_t n = frequencies_.size();
  evenBeta_ = false;
  if (n < 2 || !std::isfinite(largest)) return;
  beta0_ = beta_[0];
  betaStep_ = (beta_[n - 1] - beta_[0]) / static_cast<double>(n - 1);
  // A few roundings of beta itself: the band's frequencies are evenly spaced.
  const double tolerance = 8 * std::numeric_limits<double>::epsilon() * largest;
  for (std::size_t i = 0; i < n; ++i)
    if (!(std::fabs(beta_[i] - (beta0_ + static_cast<double>(i) * betaStep_)) <= tolerance)) return;
  evenBeta_ = true;
}

// The sine and cosine of beta le at every frequency. Over an evenly spaced
// band the angle at frequency i = a B + r (B = kAngleBlock) is the angle at
// a B plus r steps, and its sine and cosine come from those of the two parts
// by one rotation: n / B + B calls of the library's functions instead of n,
// each value within a few units of the last place of the direct one and no
// error carried from one frequency to the next.
void BandResponse::fillLinePhases(double le) const {
  if (!evenBeta_) {
    for (std::size_t i = 0; i < padded_; ++i) {
      const double angle = beta_[i] * le;
      sin_[i] = std::sin(angle);
      cos_[i] = std::cos(angle);
    }
    return;
  }
  const std::size_t blocks = (padded_ + kAngleBlock - 1) / kAngleBlock;
  double* const stepSin = blockSin_.data() + blocks;
  double* const stepCos = blockCos_.data() + blocks;
  for (std::size_t a = 0; a < blocks; ++a) {
    const double angle = (beta0_ + static_cast<double>(a * kAngleBlock) * betaStep_) * le;
    blockSin_[a] = std::sin(angle);
    blockCos_[a] = std::cos(angle);
  }
  for (std::size_t r = 0; r < kAngleBlock; ++r) {
    const double angle = static_cast<double>(r) * betaStep_ * le;
    stepSin[r] = std::sin(angle);
    stepCos[r] = std::cos(angle);
  }
  for (std::size_t i = 0; i < padded_; ++i) {
    const std::size_t a = i / kAngleBlock, r = i % kAngleBlock;
    sin_[i] = blockSin_[a] * stepCos[r] + blockCos_[a] * stepSin[r];
    cos_[i] = blockCos_[a] * stepCos[r] - blockSin_[a] * stepSin[r];
  }
}

void BandResponse::magnitudes(const model::Network& net, std::vector<double>& out) const {
  const std::size_t n = frequencies_.size();
  out.resize(n);
  if (n == 0) return;
  const bool wide = net.wideLanes && kWideLanesAvailable;
  // The pass writes whole lanes: a band that fills none is written apart first.
  double* const target = padded_ == n ? out.data() : paddedOut_.data();
  if (!std::isfinite(net.z0) || net.z0 == 0) {
    std::fill(out.begin(), out.end(), kUndefined);
    std::fill(gammaRe_.begin(), gammaRe_.end(), kUndefined);
    std::fill(gammaIm_.begin(), gammaIm_.end(), kUndefined);
    return;
  }
  refreshPhaseConstants(net.lightSpeed);

  PreparedElement elements[model::kMaxElements];
  int count = 0;
  const int length = chainLength(net);
  for (int k = 1; k <= length; ++k) {
    const double kind = model::kindCode(net, k), conn = model::connCode(net, k);
    PreparedElement& el = elements[count];
    el = PreparedElement{};
    model::Placement placement = model::Placement::Series;
    const model::ElementStepKind stepKind = model::elementStepKind(kind, conn, placement);
    if (stepKind == model::ElementStepKind::Unknown) continue;  // it passes the point on
    ++count;
    if (stepKind == model::ElementStepKind::Lumped) {
      el.mode = ElementMode::Lumped;
      el.kind = kind;
      el.mainValue = model::mainValue(net, k);
      el.auxValue = model::auxValue(net, k);
      el.placement = placement;
      el.shape = model::lumpedShape(placement);
      el.limitRe = model::physicalLimit(placement).re;
      continue;
    }
    // The section's phase constant is the frequency's; the rest is the element's own.
    const model::LineSection s = model::prepareLineSection(
        {model::mainValue(net, k), model::auxValue(net, k), model::velocityFactor(net, k),
         model::attenuationDb(net, k), conn},
        {net.z0, 0});
    const double le = model::effectiveLength(s, 1, 1);
    if (!(s.zt != 0) || !std::isfinite(s.zt) || !std::isfinite(le) || !std::isfinite(s.alpha)) continue;
    const model::LinePhase loss = model::linePhase(s.alpha * le, 0);
    fillLinePhases(le);
    double* const re = lineRe_.data() + static_cast<std::size_t>(count - 1) * padded_;
    double* const im = lineIm_.data() + static_cast<std::size_t>(count - 1) * padded_;
    const LineFactors factors{&s, loss.th, loss.sech2, sin_.data(), cos_.data(), re, im, padded_};
    if (wide)
      lineFactorsWide(factors);
    else
      lineFactorsNarrow(factors);
    el.mode = ElementMode::Line;
    el.stub = model::isStubSection(s.connection);
    el.shape = s.shape;
    el.factorRe = re;
    el.factorIm = im;
  }

  const Chain chain{elements,        count,           net.z0,           padded_,
                    startRe_.data(), startIm_.data(), paddedMHz_.data(), target,
                    gammaRe_.data(), gammaIm_.data()};
  if (wide)
    chainWide(chain);
  else
    chainNarrow(chain);
  if (target != out.data()) std::copy(paddedOut_.begin(), paddedOut_.begin() + static_cast<long>(n), out.begin());
}

BandResponse::Worst BandResponse::worst(const model::Network& net) const {
  std::vector<double>& m = worstOut_;
  magnitudes(net, m);
  Worst w;
  for (std::size_t i = 0; i < m.size(); ++i) {
    const double g = std::isnan(m[i]) ? std::numeric_limits<double>::infinity() : m[i];
    if (i == 0 || g > w.gamma) w = {g, i};
  }
  return w;
}

double swrOfMagnitude(double gamma) {
  if (!(gamma < 1)) return std::numeric_limits<double>::infinity();
  return (1 + gamma) / (1 - gamma);
}

}  // namespace analysis
