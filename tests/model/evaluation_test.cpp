// The evaluation pass on an App: node values against an independent
// std::complex computation of the same chain, the erasing and redrawing of
// arcs, the end marker, the end figures and qCost, and chains with zeros.
#include "model/evaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "state/app.h"
#include "state/network.h"
#include "support/scenario.h"
#include "ui/chart_area.h"

namespace model {
namespace {

using Complex = std::complex<double>;

struct Element {
  char kind;
  char conn;
  double mainValue;
  double auxValue = 0;
  double velocityFactor = 0;
  double attenuationDb = 0;
};
using Chain = std::vector<Element>;

// A fresh App on a headless host with the chart viewport, the end-marker
// image and a start point set, and a chain that the test sets in the model.
class ChartApp {
 public:
  explicit ChartApp(const Chain& chain, Complex startGamma = {0.2, -0.35}, double points = 20)
      : host_({}, "", 3600), app_(std::make_unique<App>(host_)) {
    Network& net = app_->net;
    setStartupConstants(net);
    net.z0 = 50;
    net.f0 = 145;
    net.arcPoints = net.arcPointsDrawn = points;
    net.nodeTable(0, kGammaRe) = startGamma.real();
    net.nodeTable(0, kGammaIm) = startGamma.imag();
    net.nodeTable(0, kDrawnFlag) = 1;
    app_->chart.endMarkerImage = {1, 1, {14}};
    ui::setChartViewport(app_->screen);
    setChain(chain);
  }

  App& app() { return *app_; }
  Network& net() { return app_->net; }

  void setChain(const Chain& chain) {
    Network& net = app_->net;
    net.elementCount = static_cast<double>(chain.size());
    for (size_t i = 0; i < chain.size(); ++i) {
      const int k = static_cast<int>(i) + 1;
      const Element& e = chain[i];
      net.elemTable(k, kKindCode) = e.kind;
      net.elemTable(k, kMainValue) = e.mainValue;
      net.elemTable(k, kConnCode) = e.conn;
      net.auxTable(k, kAuxValue) = e.auxValue;
      net.auxTable(k, kVelocityFactor) = e.velocityFactor;
      net.auxTable(k, kAttenuationDb) = e.attenuationDb;
    }
  }

  void evaluateFrom(double first) {
    net().evalFirst = first;
    net().evalLast = net().elementCount;
    evaluateNetwork(*app_);
  }

  std::vector<uint8_t> screen() const { return testing_support::frameOf(app_->screen); }
  int pixel(double vx, double vy) const {
    return app_->screen.at(static_cast<int>(std::nearbyint(vx)) + 1, static_cast<int>(std::nearbyint(vy)) + 1);
  }

 private:
  platform::headless::HeadlessHost host_;
  std::unique_ptr<App> app_;
};

int differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

// --- the independent computation of a chain, in ohm, with std::complex

constexpr double kZ0 = 50, kF0 = 145, kPi = 3.1415927, kLightSpeed = 299.792;

// The impedance after element e at the fraction t of its value (or length),
// in double or in long double (C is std::complex of it). A stub ends in an
// ideal open or short circuit, or with `edge` in the one the chart edge moved
// inside by 1e-12 stands for.
template <typename C>
C after(C z, const Element& e, typename C::value_type t, bool edge = false) {
  using R = typename C::value_type;
  const R one = 1, omega = 2 * R(kPi) * R(kF0);  // MHz: with uH gives ohm, with pF times 1e-6 gives siemens
  if (e.kind == 'T') {
    const C gamma(R(e.attenuationDb) / R(8.68589), 2 * R(kPi) * R(kF0) / R(kLightSpeed));
    const C th = std::tanh(gamma * (R(e.mainValue) * t / R(e.velocityFactor)));
    const R zt = e.auxValue;
    const bool open = e.conn == '1' || e.conn == '3';
    const R farGamma = open ? 1 - R(1e-12) : -1 + R(1e-12);
    const C far = R(kZ0) * (one + farGamma) / (one - farGamma);
    const C stub = edge ? zt * (far + zt * th) / (zt + far * th) : open ? zt / th : zt * th;
    switch (e.conn) {
      case '1':
      case '2': return z + stub;
      case '3':
      case '4': return one / (one / z + one / stub);
      default: return zt * (z + zt * th) / (zt + z * th);
    }
  }
  C ze;
  const R main = e.mainValue, aux = e.auxValue;
  if (e.kind == 'Z') ze = e.conn == 'S' ? C(main, aux) * t : C(main, aux) / t;
  if (e.kind == 'L') ze = C(0, omega * main) * (e.conn == 'S' ? t : one / t);
  if (e.kind == 'C') ze = one / C(0, omega * main * R(1e-6) * (e.conn == 'S' ? one / t : t));
  return e.conn == 'S' ? z + ze : one / (one / z + one / ze);
}

Complex gammaOf(Complex z) { return (z - kZ0) / (z + kZ0); }
Complex impedanceOf(Complex g) { return kZ0 * (1.0 + g) / (1.0 - g); }

// Chains covering Z, L and C in series and in parallel and lines in all five
// connections, lossless and lossy.
const std::vector<Chain> kChains = {
    {{'Z', 'S', 25, 40}, {'L', 'P', 0.1}, {'C', 'S', 22}, {'T', '0', 0.37, 75, 0.66},
     {'T', '1', 0.4, 90, 0.7}, {'L', 'S', 0.047}, {'C', 'P', 15}, {'Z', 'P', 100, -75}},
    {{'T', '2', 0.3, 50, 0.9, 0.4}, {'T', '3', 0.45, 70, 0.8}, {'T', '4', 0.33, 60, 0.66, 1.1},
     {'T', '0', 1.2, 30, 0.8, 0.5}, {'C', 'S', 100}, {'Z', 'S', 10, -5}},
    {{'L', 'S', 0.02}, {'Z', 'P', 0, 80}, {'T', '9', 0.1, 50, 1}},  // '9' is a line in cascade
};

TEST(Evaluation, NodeValuesMatchAnIndependentComputationOfTheChain) {
  for (size_t c = 0; c < kChains.size(); ++c) {
    const Chain& chain = kChains[c];
    ChartApp a(chain);
    a.evaluateFrom(1);
    const Network& net = a.net();
    const double points = net.arcPoints;

    Complex z = impedanceOf({net.nodeTable(0, kGammaRe), net.nodeTable(0, kGammaIm)});
    for (size_t i = 0; i < chain.size(); ++i) {
      const int k = static_cast<int>(i) + 1;
      // A point halfway along the arc is worked out from the same previous node.
      const Complex mid = gammaOf(after(z, chain[i], 0.5));
      EXPECT_NEAR(net.arcTable(points, k), 232 * mid.real() + 234, 232e-9) << "chain " << c << " element " << k;
      EXPECT_NEAR(net.arcTable(points + 1, k), 173 - 172 * mid.imag(), 172e-9) << "chain " << c << " element " << k;

      z = after(z, chain[i], 1);
      const Complex g = gammaOf(z);
      EXPECT_NEAR(net.nodeTable(k, kGammaRe), g.real(), 1e-9) << "chain " << c << " element " << k;
      EXPECT_NEAR(net.nodeTable(k, kGammaIm), g.imag(), 1e-9) << "chain " << c << " element " << k;
      EXPECT_EQ(net.nodeTable(k, kDrawnFlag), 1);
      // The last point's unrounded pixel position is what the table keeps.
      EXPECT_EQ(net.arcTable(2 * points, k), 232 * net.nodeTable(k, kGammaRe) + 234);
      EXPECT_EQ(net.arcTable(2 * points + 1, k), -172 * net.nodeTable(k, kGammaIm) + 173);
    }
    const int n = static_cast<int>(chain.size());
    EXPECT_EQ(net.endPixelX, net.arcTable(2 * points, n));
    EXPECT_EQ(net.endPixelY, net.arcTable(2 * points + 1, n));
    EXPECT_EQ(net.endGammaRe, net.nodeTable(n, kGammaRe));
    EXPECT_EQ(net.endGammaIm, net.nodeTable(n, kGammaIm));
    EXPECT_NEAR(net.endR, z.real(), 1e-9 * std::abs(z));
    EXPECT_NEAR(net.endX, z.imag(), 1e-9 * std::abs(z));
    const Complex y = 1.0 / z;
    EXPECT_NEAR(net.endG, y.real(), 1e-9 * std::abs(y));
    EXPECT_NEAR(net.endB, y.imag(), 1e-9 * std::abs(y));
    EXPECT_EQ(net.arcPointsDrawn, points);
  }
}

// The end marker is four yellow diagonal neighbours of the end point's pixel,
// which the last arc point inverts.
TEST(Evaluation, EndMarkerIsFourDiagonalPixelsAroundTheEndPoint) {
  ChartApp a({{'L', 'S', 0.05}}, {0, 0}, 1);
  a.evaluateFrom(1);
  const Network& net = a.net();
  const double x = net.endPixelX, y = net.endPixelY;
  EXPECT_EQ(net.markX, x);
  EXPECT_EQ(net.markY, y);
  EXPECT_EQ(a.pixel(x, y), 15);
  for (const int dx : {-1, 1})
    for (const int dy : {-1, 1}) EXPECT_EQ(a.pixel(x + dx, y + dy), 14) << dx << "," << dy;
  EXPECT_EQ(a.pixel(x + 1, y), 0);
  EXPECT_EQ(a.pixel(x, y + 1), 0);
  int lit = 0;
  for (uint8_t p : a.screen()) lit += p != 0;
  EXPECT_EQ(lit, 5);
}

TEST(Evaluation, EvaluatingAgainWithTheSameValuesLeavesTheSameScreen) {
  for (const double points : {1.0, 7.0, 100.0}) {
    ChartApp a(kChains[0], {0.2, -0.35}, points);
    a.evaluateFrom(1);
    const std::vector<uint8_t> once = a.screen();
    a.evaluateFrom(1);
    EXPECT_EQ(differingPixels(a.screen(), once), 0) << points;
    a.evaluateFrom(4);
    EXPECT_EQ(differingPixels(a.screen(), once), 0) << points;
  }
}

// A pass from element 3 starts from the stored node 2 and leaves arcs 1 and 2
// as they are, even when element 1 has changed in the table meanwhile.
TEST(Evaluation, PassFromALaterElementLeavesEarlierArcsAlone) {
  Chain before = kChains[0];
  Chain changed = before;
  changed[2].mainValue = 47;

  ChartApp a(before);
  a.evaluateFrom(1);
  const Network& net = a.net();
  std::vector<double> earlyNodes, earlyArcs;
  for (int k = 1; k <= 2; ++k) {
    for (int c = 0; c < 3; ++c) earlyNodes.push_back(net.nodeTable(k, c));
    for (int r = 0; r < ArcTable::kRows; ++r) earlyArcs.push_back(net.arcTable(r, k));
  }
  Chain tableOnly = changed;
  tableOnly[0].mainValue = 99;  // not evaluated: element 1's arc must stay as drawn
  a.setChain(tableOnly);
  a.evaluateFrom(3);

  ChartApp fresh(changed);
  fresh.evaluateFrom(1);
  EXPECT_EQ(differingPixels(a.screen(), fresh.screen()), 0);
  std::vector<double> nodesAfter, arcsAfter;
  for (int k = 1; k <= 2; ++k) {
    for (int c = 0; c < 3; ++c) nodesAfter.push_back(net.nodeTable(k, c));
    for (int r = 0; r < ArcTable::kRows; ++r) arcsAfter.push_back(net.arcTable(r, k));
  }
  EXPECT_EQ(nodesAfter, earlyNodes);
  EXPECT_EQ(arcsAfter, earlyArcs);
  for (int k = 3; k <= 8; ++k) EXPECT_EQ(net.nodeTable(k, kGammaRe), fresh.net().nodeTable(k, kGammaRe)) << k;
}

// While the automatic tuning runs, a pass asked for from element 3 covers
// the whole chain: element 1 changed in the table moves every node after it.
TEST(Evaluation, FromTheStartEveryPassBeginsAtElementOne) {
  const Chain chain = {{'L', 'S', 0.022}, {'C', 'P', 43.9}, {'L', 'S', 0.01}};
  ChartApp a(chain);
  a.evaluateFrom(1);
  Chain changed = chain;
  changed[0].mainValue = 0.03;
  a.setChain(changed);
  a.net().evalFromStart = 1;
  a.evaluateFrom(3);
  const Network& net = a.net();
  EXPECT_EQ(net.evalFirst, 1);
  Complex z = impedanceOf({net.nodeTable(0, kGammaRe), net.nodeTable(0, kGammaIm)});
  for (size_t i = 0; i < changed.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    z = after(z, changed[i], 1);
    const Complex g = gammaOf(z);
    EXPECT_NEAR(net.nodeTable(k, kGammaRe), g.real(), 1e-9) << "element " << k;
    EXPECT_NEAR(net.nodeTable(k, kGammaIm), g.imag(), 1e-9) << "element " << k;
  }
  EXPECT_NEAR(net.endR, z.real(), 1e-9 * std::abs(z));
  EXPECT_NEAR(net.endX, z.imag(), 1e-9 * std::abs(z));
  ChartApp fresh(changed);
  fresh.evaluateFrom(1);
  EXPECT_EQ(differingPixels(a.screen(), fresh.screen()), 0);
}

TEST(Evaluation, ChangedValuesRedrawnLeaveTheScreenOfAFreshEvaluation) {
  Chain changed = kChains[1];
  for (Element& e : changed) e.mainValue *= 1.3;
  ChartApp a(kChains[1]);
  a.evaluateFrom(1);
  a.setChain(changed);
  a.evaluateFrom(1);
  ChartApp fresh(changed);
  fresh.evaluateFrom(1);
  EXPECT_EQ(differingPixels(a.screen(), fresh.screen()), 0);
}

// Lumped elements whose increment is infinite sit at their physical limit:
// a series C of 0 is an open circuit, a parallel L of 0 a short circuit. The
// zeros that do not divide leave the point where it was.
TEST(Evaluation, ZerosThatDivideTakeThePhysicalLimit) {
  struct LimitCase {
    Element element;
    Complex want;  // the node; NaN: the previous point
  };
  const Complex previous{0.2, -0.35};
  const Complex same{std::nan(""), 0};
  const std::vector<LimitCase> cases = {
      {{'C', 'S', 0}, {1, 0}},  {{'L', 'P', 0}, {-1, 0}}, {{'C', 'S', -0.0}, {1, 0}},
      {{'L', 'P', 1e-320}, {-1, 0}},  // 1 / (2 pi f L) overflows
      {{'Z', 'P', 1e-200, 0}, {-1, 0}}, {{'Z', 'P', 0, -1e-200}, {-1, 0}},  // R^2 + X^2 underflows to 0
      {{'L', 'S', 0}, same},     {{'C', 'P', 0}, same},
      {{'Z', 'P', 0, 0}, same},  // 1e-35 S stands in for each missing part: an open element
  };
  for (const LimitCase& c : cases) {
    for (const double points : {1.0, 5.0}) {
      ChartApp a({{'L', 'S', 0.03}, c.element, {'C', 'P', 12}}, previous, points);
      // A stale value in the row must not survive.
      a.net().nodeTable(2, kGammaRe) = 0.123;
      a.net().nodeTable(2, kGammaIm) = 0.456;
      a.evaluateFrom(1);
      const Network& net = a.net();
      const Complex got{net.nodeTable(2, kGammaRe), net.nodeTable(2, kGammaIm)};
      const Complex want = std::isnan(c.want.real()) ? Complex(net.nodeTable(1, kGammaRe), net.nodeTable(1, kGammaIm))
                                                     : c.want;
      EXPECT_NEAR(std::abs(got - want), 0, 1e-9) << c.element.kind << c.element.conn << c.element.mainValue;
      for (int j = 1; j <= points; ++j) {
        EXPECT_NEAR(net.arcTable(2 * j, 2), 232 * want.real() + 234, 1e-6) << j;
        EXPECT_NEAR(net.arcTable(2 * j + 1, 2), 173 - 172 * want.imag(), 1e-6) << j;
      }
      // The element after it starts from the limit and everything is finite.
      for (const double v : {net.nodeTable(3, kGammaRe), net.nodeTable(3, kGammaIm), net.endR, net.endX, net.qCost})
        EXPECT_TRUE(std::isfinite(v));
    }
  }
}

// A node that cannot be worked out (a line of Zt 0 or velocity factor 0) is
// undefined, and so is every node after it: NaN in the table and in the end
// figures, nothing of them drawn, no end marker; never the value the row
// held before. The next pass with good values erases exactly what was drawn.
TEST(Evaluation, NodesThatCannotBeWorkedOutAreUndefined) {
  const Element zt0{'T', '0', 0.3, 0, 0.66}, v0{'T', '0', 0.3, 50, 0}, stubZt0{'T', '3', 0.2, 0, 0.8},
      stubV0{'T', '2', 0.2, 75, 0};
  const Chain good = {{'L', 'S', 0.05}, {'C', 'P', 8}, {'L', 'S', 0.02}};
  for (const Element& bad : {zt0, v0, stubZt0, stubV0}) {
    for (const double start : {0.0, 1.0}) {  // from the centre and from an exact open circuit
      ChartApp a(good, {start, 0});
      a.evaluateFrom(1);
      const Network& net = a.net();
      const double endBefore = net.endR;
      a.setChain({good[0], bad, good[2]});
      a.evaluateFrom(2);  // a replacement of element 2
      for (int k = 2; k <= 3; ++k) {
        EXPECT_TRUE(std::isnan(net.nodeTable(k, kGammaRe)) && std::isnan(net.nodeTable(k, kGammaIm))) << k;
        EXPECT_EQ(net.nodeTable(k, kDrawnFlag), 1) << k;
      }
      for (const double v : {net.endGammaRe, net.endGammaIm, net.endR, net.endX, net.endG, net.endB, net.qCost,
                             net.endPixelX, net.endPixelY, net.markX, net.markY})
        EXPECT_TRUE(std::isnan(v)) << bad.conn << " " << endBefore;
      EXPECT_EQ(net.nodeTable(0, kGammaRe), start);  // the move off the open circuit is not stored

      // The screen holds element 1's arc and nothing else: no end marker.
      ChartApp one({good[0]}, {start, 0});
      one.evaluateFrom(1);
      std::vector<uint8_t> want = one.screen();
      const double ex = one.net().endPixelX, ey = one.net().endPixelY;
      for (const int dx : {-1, 1})
        for (const int dy : {-1, 1}) {
          const int sx = static_cast<int>(std::nearbyint(ex)) + dx + 1, sy = static_cast<int>(std::nearbyint(ey)) + dy + 1;
          want[sy * platform::kScreenWidth + sx] ^= 14;
        }
      EXPECT_EQ(differingPixels(a.screen(), want), 0) << bad.conn;

      a.evaluateFrom(1);  // undefined again, from the start
      EXPECT_EQ(differingPixels(a.screen(), want), 0) << bad.conn;
      a.setChain(good);
      a.evaluateFrom(1);
      ChartApp fresh(good, {start, 0});
      fresh.evaluateFrom(1);
      EXPECT_EQ(differingPixels(a.screen(), fresh.screen()), 0) << start;
      EXPECT_EQ(net.endR, fresh.net().endR);
    }
  }
  // An undefined start point: nothing is drawn from it.
  ChartApp a(good, {std::nan(""), std::nan("")});
  a.evaluateFrom(1);
  const std::vector<uint8_t> screen = a.screen();
  EXPECT_EQ(std::count_if(screen.begin(), screen.end(), [](uint8_t p) { return p != 0; }), 0);
  EXPECT_TRUE(std::isnan(a.net().endR));
}

// An arc whose last point overflows leaves no pixel of the points before
// it: a series R of 5e154 z0 squares to infinity from the second of four
// points on, but its first point is finite and was drawn.
TEST(Evaluation, AnArcThatEndsUndefinedLeavesNoPixel) {
  ChartApp a({{'Z', 'S', 2.5e156, 0}}, {0.2, -0.35}, 4);
  a.evaluateFrom(1);
  EXPECT_TRUE(std::isnan(a.net().nodeTable(1, kGammaRe)));
  for (int r = 2; r <= 9; ++r) EXPECT_TRUE(std::isnan(a.net().arcTable(r, 1))) << r;
  const std::vector<uint8_t> screen = a.screen();
  EXPECT_EQ(std::count_if(screen.begin(), screen.end(), [](uint8_t p) { return p != 0; }), 0);
}

// Arcs are erased with the point count they were drawn with, also when the
// count changed while no element existed.
TEST(Evaluation, ChangedPointsPerArcLeaveNoStrayPixels) {
  const Chain tuned = {{'C', 'P', 21}, {'L', 'S', 0.04}};
  ChartApp a({}, {0.2, -0.35}, 5);
  a.net().arcPoints = 30;
  a.evaluateFrom(1);
  EXPECT_EQ(a.net().arcPointsDrawn, 30);
  a.setChain({{'C', 'P', 20}, {'L', 'S', 0.04}});
  a.evaluateFrom(1);
  a.setChain(tuned);
  a.evaluateFrom(1);
  ChartApp fresh(tuned, {0.2, -0.35}, 30);
  fresh.evaluateFrom(1);
  EXPECT_EQ(differingPixels(a.screen(), fresh.screen()), 0);

  a.net().arcPoints = 7;
  a.evaluateFrom(1);
  ChartApp fewer(tuned, {0.2, -0.35}, 7);
  fewer.evaluateFrom(1);
  EXPECT_EQ(differingPixels(a.screen(), fewer.screen()), 0);
}

TEST(Evaluation, WithoutElementsNothingIsDrawnAndQCostIsKept) {
  ChartApp a({});
  a.net().qCost = 7;
  a.net().endPixelX = 100;
  a.net().endPixelY = 100;
  a.evaluateFrom(0);
  EXPECT_EQ(a.net().qCost, 7);
  const std::vector<uint8_t> screen = a.screen();
  EXPECT_EQ(std::count_if(screen.begin(), screen.end(), [](uint8_t p) { return p != 0; }), 0);
}

// qCost = max q + (sum q / evalLast) / 3 with q = (X / R)^2 qWeight at each
// node the pass visits; the sum is divided by evalLast also from element 2.
TEST(Evaluation, QCostOfTheVisitedNodes) {
  const Chain chain = {{'L', 'S', 0.03}, {'C', 'P', 12}};
  ChartApp a(chain);
  a.net().qWeight = 2;
  a.evaluateFrom(1);
  Complex z = impedanceOf({0.2, -0.35});
  std::vector<double> q;
  for (const Element& e : chain) {
    z = after(z, e, 1);
    q.push_back(std::pow(z.imag() / z.real(), 2) * 2);
  }
  EXPECT_NEAR(a.net().qCost, std::max(q[0], q[1]) + ((q[0] + q[1]) / 2) / 3, 1e-9 * a.net().qCost);
  a.evaluateFrom(2);
  EXPECT_NEAR(a.net().qCost, q[1] + (q[1] / 2) / 3, 1e-9 * a.net().qCost);

  ChartApp unweighted(chain);
  unweighted.evaluateFrom(1);
  EXPECT_EQ(unweighted.net().qCost, 0);
}

TEST(Evaluation, EndFiguresAtTheChartEdges) {
  struct FigureCase {
    std::string name;
    Reflection end;
    EndFigures want;
  };
  const std::vector<FigureCase> cases = {
      {"open circuit", {1, 0}, {1e23, 0, 1e-23, 0, 0}},
      {"short circuit", {-1, 0}, {0, 0, 9.99999e-24, 9.99999e-24, 3}},
      {"centre", {0, 0}, {50, 0, 0.02, 0, 0}},
      {"50 + 50j", {0.2, 0.4}, {50, 50, 0.01, -0.01, 3}},
  };
  for (const FigureCase& c : cases) {
    const EndFigures f = endFigures(c.end, 50, 3);
    EXPECT_DOUBLE_EQ(f.r, c.want.r) << c.name;
    EXPECT_NEAR(f.x, c.want.x, 1e-12) << c.name;
    EXPECT_DOUBLE_EQ(f.g, c.want.g) << c.name;
    EXPECT_NEAR(f.b, c.want.b, 1e-15) << c.name;
    EXPECT_NEAR(f.q, c.want.q, 1e-12) << c.name;
  }
  // A pure reactance has no finite Q; the pass then keeps the last q.
  EXPECT_FALSE(std::isfinite(endFigures({0, 1}, 50, 0).q));
}

// A node at an exact open circuit is moved inside only for the step: series
// elements leave the point there, parallel ones move it on the outer circle.
TEST(Evaluation, ExactOpenCircuitAtTheStart) {
  ChartApp series({{'L', 'S', 0.05}}, {1, 0});
  series.evaluateFrom(1);
  EXPECT_NEAR(series.net().nodeTable(1, kGammaRe), 1, 1e-9);
  EXPECT_NEAR(series.net().nodeTable(1, kGammaIm), 0, 1e-9);
  EXPECT_EQ(series.net().nodeTable(0, kGammaRe), 1);

  ChartApp parallel({{'C', 'P', 10}}, {1, 0});
  parallel.evaluateFrom(1);
  const Complex y(0, 2 * kPi * kF0 * 10 * 1e-6 * kZ0);
  const Complex want = (1.0 - y) / (1.0 + y);
  EXPECT_NEAR(parallel.net().nodeTable(1, kGammaRe), want.real(), 1e-9);
  EXPECT_NEAR(parallel.net().nodeTable(1, kGammaIm), want.imag(), 1e-9);
}

// An element no step can place (a Z, L or C with a line digit as its
// connection) passes the point on and draws nothing.
// evalFirst is rounded up and evalLast down, both kept within the elements
// the tables hold (1..10); a pass visits the whole elements between them,
// marks them drawn and leaves the others (and the end figures) alone.
TEST(Evaluation, PassVisitsTheWholeElementsBetweenFirstAndLast) {
  const Chain tenInSeries(10, Element{'L', 'S', 0.01});
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  const struct {
    double first, last;
    int wantFirst, wantLast;  // 0, 0: none
  } cases[] = {
      {1, 10, 1, 10},   {2.5, 7.5, 3, 7}, {2.0000001, 3, 3, 3}, {-inf, 2, 1, 2}, {-3, 0.5, 0, 0},
      {0, 1, 1, 1},     {9.5, 1e300, 10, 10}, {10, inf, 10, 10}, {10.2, 12, 0, 0}, {4, 3.9, 0, 0},
      {3.5, 3.7, 0, 0}, {nan, 5, 0, 0},  {1, nan, 0, 0},     {inf, inf, 0, 0},
  };
  for (const auto& c : cases) {
    ChartApp a(tenInSeries);
    a.net().endGammaRe = 7;  // left alone when no element is visited
    a.net().evalFirst = c.first;
    a.net().evalLast = c.last;
    evaluateNetwork(a.app());
    for (int k = 1; k <= 10; ++k) {
      const bool visited = k >= c.wantFirst && k <= c.wantLast;
      EXPECT_EQ(a.net().nodeTable(k, kDrawnFlag), visited ? 1 : 0) << c.first << ".." << c.last << " element " << k;
    }
    if (c.wantLast == 0) {
      EXPECT_EQ(a.net().endGammaRe, 7) << c.first << ".." << c.last;
    } else {
      const Complex node{a.net().nodeTable(c.wantLast, kGammaRe), a.net().nodeTable(c.wantLast, kGammaIm)};
      EXPECT_EQ(Complex(a.net().endGammaRe, a.net().endGammaIm), node) << c.first << ".." << c.last;
    }
  }
}

TEST(Evaluation, ElementWithAnUnknownConnectionPassesThePointOn) {
  ChartApp a({{'L', 'S', 0.05}, {'C', '0', 12}});
  a.evaluateFrom(1);
  ChartApp one({{'L', 'S', 0.05}});
  one.evaluateFrom(1);
  EXPECT_EQ(differingPixels(a.screen(), one.screen()), 0);
  EXPECT_EQ(a.net().nodeTable(2, kGammaRe), a.net().nodeTable(1, kGammaRe));
  EXPECT_EQ(a.net().nodeTable(2, kGammaIm), a.net().nodeTable(1, kGammaIm));
  a.evaluateFrom(1);
  one.evaluateFrom(1);
  EXPECT_EQ(differingPixels(a.screen(), one.screen()), 0);
}


// Random chains of every kind and connection, lossless and lossy lines with
// lengths, velocity factors and attenuations of either sign, from starts
// anywhere in the chart and at the exact open and short circuits: every
// point of every arc, worked out from the program's own node before it,
// against the plain complex formulas of the element in ohm in long double
// (with the stubs' far ends the chart edge moved inside stands for).
TEST(Evaluation, EveryPointOfRandomChainsFollowsTheDirectFormulas) {
  std::mt19937 random(20261222);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  auto either = [&](double v) { return uniform(0, 1) < 0.5 ? -v : v; };
  const char lumpedKinds[] = {'Z', 'L', 'C'};
  for (int trial = 0; trial < 300; ++trial) {
    Chain chain;
    const int n = 1 + trial % 8;
    for (int i = 0; i < n; ++i) {
      if (uniform(0, 1) < 0.4) {
        const char conn = static_cast<char>('0' + static_cast<int>(uniform(0, 5)));
        const double loss = uniform(0, 1) < 0.5 ? 0 : either(uniform(0.01, 3));
        chain.push_back({'T', conn, either(uniform(0.01, 1.5)), uniform(20, 150), either(uniform(0.5, 1)), loss});
      } else {
        const char kind = lumpedKinds[static_cast<int>(uniform(0, 3))];
        const char conn = uniform(0, 1) < 0.5 ? 'S' : 'P';
        const double value = kind == 'Z' ? uniform(0, 200) : kind == 'L' ? uniform(0.005, 0.5) : uniform(1, 100);
        chain.push_back({kind, conn, value, kind == 'Z' ? uniform(-200, 200) : 0});
      }
    }
    const double r = std::sqrt(uniform(0, 1)), phase = uniform(-M_PI, M_PI);
    const Complex start = trial % 10 == 0 ? Complex(1, 0) : trial % 10 == 5 ? Complex(-1, 0) : std::polar(r, phase);
    const double points = std::vector<double>{1, 2, 7, 20, 100}[trial % 5];
    ChartApp a(chain, start, points);
    a.evaluateFrom(1);
    const Network& net = a.net();
    for (int k = 1; k <= n; ++k) {
      Complex previous{net.nodeTable(k - 1, kGammaRe), net.nodeTable(k - 1, kGammaIm)};
      if (previous.real() == 1) previous.real(1 - 1e-12);
      if (previous.real() == -1) previous.real(-1 + 1e-12);
      for (int j = 1; j <= points; ++j) {
        using Exact = std::complex<long double>;
        const long double z0 = kZ0;
        const Exact g{previous.real(), previous.imag()}, z = z0 * (1.0L + g) / (1.0L - g);
        const Exact next = after(z, chain[k - 1], static_cast<long double>(j) / points, true);
        const Exact wantExact = (next - z0) / (next + z0);
        const Complex want{static_cast<double>(wantExact.real()), static_cast<double>(wantExact.imag())};
        const Complex got{(net.arcTable(2 * j, k) - 234) / 232, (173 - net.arcTable(2 * j + 1, k)) / 172};
        const double error = std::abs(got - want) / std::max(1.0, std::abs(want));
        ASSERT_LE(error, 1e-12) << "trial " << trial << " element " << k << " point " << j << " want " << want;
      }
    }
  }
}

// The window shows only the rows marked as changed: every row in which a
// pass changes a pixel must be among them, whichever way the pass draws and
// erases (arcs of one point and of many, point counts that change, passes
// from later elements, arcs drawn over each other).
void expectPassMarksEveryRowItChanges(ChartApp& a, double points, double first, const std::string& what) {
  const std::vector<uint8_t> before = a.screen();
  (void)a.app().screen.takeChangedRows();
  a.net().arcPoints = points;
  a.evaluateFrom(first);
  a.net().arcPointsDrawn = points;
  const std::vector<uint8_t> after = a.screen();
  const platform::Screen::RowRange rows = a.app().screen.takeChangedRows();
  for (size_t i = 0; i < after.size(); ++i)
    if (after[i] != before[i]) {
      const int row = static_cast<int>(i / platform::kScreenWidth);
      ASSERT_TRUE(rows.top <= row && row <= rows.bottom) << what << " row " << row;
    }
}

TEST(Evaluation, PassesMarkEveryRowTheyChange) {
  for (const Chain& chain : kChains) {
    ChartApp a(chain, {0.2, -0.35}, 1);
    const int n = static_cast<int>(chain.size());
    const double points[] = {1, 1, 100, 37, 100, 3, 104, 1, 20};
    for (size_t pass = 0; pass < std::size(points); ++pass) {
      if (pass % 3 == 2) a.net().elemTable(n, kMainValue) *= 1.5;
      expectPassMarksEveryRowItChanges(a, points[pass], pass % 3 == 2 ? n : 1, "pass " + std::to_string(pass));
    }
  }
  // A line of half a wavelength, once around the chart with its end back at
  // its start, made short: the erase reaches rows far beyond what is drawn.
  const double halfWavelength = 0.66 * kLightSpeed / kF0 / 2;
  ChartApp line({{'T', '0', halfWavelength, 75, 0.66}}, {0.2, -0.35}, 100);
  for (const double points : {100.0, 1.0}) {
    expectPassMarksEveryRowItChanges(line, points, 1, "once around");
    line.net().elemTable(1, kMainValue) = 0.02;
    expectPassMarksEveryRowItChanges(line, points, 1, "made short");
    line.net().elemTable(1, kMainValue) = halfWavelength;
  }
  // A pass of one point leaves the span of a longer recorded arc unknown:
  // the next pass of many points erases that one point, far from all it
  // draws (a long series L made short, a series C after it to take the end
  // away from there), and must mark its rows all the same.
  ChartApp two({{'L', 'S', 0.2}, {'C', 'S', 5}}, {0.2, -0.35}, 100);
  expectPassMarksEveryRowItChanges(two, 100, 1, "many points");
  expectPassMarksEveryRowItChanges(two, 1, 1, "one point");
  expectPassMarksEveryRowItChanges(two, 1, 1, "one point again");
  two.net().elemTable(1, kMainValue) = 0.01;
  expectPassMarksEveryRowItChanges(two, 100, 1, "many points after one");
  expectPassMarksEveryRowItChanges(two, 37, 1, "fewer points");
  // The same, where the one-point passes are followed by fewer points than
  // recorded, of a shorter arc: the old points beyond them stay recorded,
  // and a pass that erases them (its predecessor drew more points, not of
  // this element) must mark their rows too.
  ChartApp stale({{'L', 'S', 0.2}, {'C', 'S', 5}}, {0.2, -0.35}, 100);
  for (const double points : {100.0, 1.0, 1.0}) expectPassMarksEveryRowItChanges(stale, points, 1, "stale");
  stale.net().elemTable(1, kMainValue) = 0.05;
  expectPassMarksEveryRowItChanges(stale, 37, 1, "fewer points, shorter");
  expectPassMarksEveryRowItChanges(stale, 100, 2, "the second element only");
  stale.net().elemTable(1, kMainValue) = 0.01;
  expectPassMarksEveryRowItChanges(stale, 100, 1, "the old points erased");
}

// The pass of many points works them out four at a time where the processor
// can, two at a time otherwise: the two must leave the same tables, figures
// and screen bit for bit, for every kind of chain, also where values are
// zero, huge or no number, over point counts that leave one to three points
// beyond the last four, and over passes from later elements.
TEST(Evaluation, FourPointsAtATimeLeaveWhatTwoAtATimeLeave) {
  Chain probe;
  ChartApp processor(probe, {0, 0});
  if (!useWideLanes(processor.app(), true)) GTEST_SKIP() << "this processor works out two points at a time only";
  std::mt19937 random(4);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  auto either = [&](double v) { return uniform(0, 1) < 0.5 ? -v : v; };
  const double specials[] = {0, 1e308, -0.0, std::nan(""), INFINITY, 1e-300};
  const double pointCounts[] = {2, 3, 4, 5, 6, 7, 13, 20, 99, 100, 101, 102, 103, 104, 150, 2.5, 9.9};
  const auto same = [](const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; };
  for (int trial = 0; trial < 400; ++trial) {
    Chain chain;
    const int n = 1 + trial % 8;
    for (int i = 0; i < n; ++i) {
      Element e{};
      if (uniform(0, 1) < 0.45) {
        e = {'T', static_cast<char>('0' + static_cast<int>(uniform(0, 5))), either(uniform(0.01, 1.5)),
             uniform(20, 150), either(uniform(0.5, 1)), uniform(0, 1) < 0.5 ? 0 : either(uniform(0.01, 3))};
      } else {
        const char kind = "ZLC"[static_cast<int>(uniform(0, 3))];
        e = {kind, uniform(0, 1) < 0.5 ? 'S' : 'P',
             kind == 'Z' ? uniform(0, 200) : kind == 'L' ? uniform(0.005, 0.5) : uniform(1, 100),
             kind == 'Z' ? uniform(-200, 200) : 0};
      }
      if (uniform(0, 1) < 0.03) e.kind = 'Q';  // a kind no step knows
      if (uniform(0, 1) < 0.06) e.mainValue = specials[static_cast<int>(uniform(0, 6))];
      if (uniform(0, 1) < 0.03) e.auxValue = specials[static_cast<int>(uniform(0, 6))];
      if (uniform(0, 1) < 0.03) e.velocityFactor = specials[static_cast<int>(uniform(0, 6))];
      chain.push_back(e);
    }
    const Complex start = trial % 9 == 0 ? Complex(1, 0) : std::polar(std::sqrt(uniform(0, 1)), uniform(-M_PI, M_PI));
    ChartApp narrow(chain, start), wide(chain, start);
    useWideLanes(narrow.app(), false);
    for (int pass = 0; pass < 3; ++pass) {
      const double points = pointCounts[static_cast<size_t>(trial + 7 * pass) % std::size(pointCounts)];
      const double first = pass == 0 ? 1 : 1 + static_cast<int>(uniform(0, n));
      const int k = 1 + static_cast<int>(uniform(0, n));
      const double scaled = narrow.net().elemTable(k, kMainValue) * 1.3;
      for (ChartApp* a : {&narrow, &wide}) {
        a->net().arcPoints = points;
        if (pass == 2) a->net().elemTable(k, kMainValue) = scaled;
        a->evaluateFrom(first);
        a->net().arcPointsDrawn = points;
      }
      const Network &x = narrow.net(), &y = wide.net();
      const std::string where = "trial " + std::to_string(trial) + " pass " + std::to_string(pass);
      ASSERT_TRUE(same(&x.arcTable, &y.arcTable, sizeof x.arcTable)) << where;
      ASSERT_TRUE(same(&x.arcPixels, &y.arcPixels, sizeof x.arcPixels)) << where;
      ASSERT_TRUE(same(&x.nodeTable, &y.nodeTable, sizeof x.nodeTable)) << where;
      const double figuresX[] = {x.endGammaRe, x.endGammaIm, x.endR, x.endX, x.endG, x.endB, x.qCost, x.endPixelX, x.endPixelY};
      const double figuresY[] = {y.endGammaRe, y.endGammaIm, y.endR, y.endX, y.endG, y.endB, y.qCost, y.endPixelX, y.endPixelY};
      ASSERT_TRUE(same(figuresX, figuresY, sizeof figuresX)) << where;
      ASSERT_EQ(narrow.screen(), wide.screen()) << where;
      const platform::Screen::RowRange rowsX = narrow.app().screen.takeChangedRows(),
                                       rowsY = wide.app().screen.takeChangedRows();
      ASSERT_EQ(rowsX.top, rowsY.top) << where;
      ASSERT_EQ(rowsX.bottom, rowsY.bottom) << where;
    }
  }
}

}  // namespace
}  // namespace model
