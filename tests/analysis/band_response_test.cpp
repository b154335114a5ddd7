// The band response against the network's two-port terminated in the start,
// one frequency at a time (the plain way of working it out), for every kind
// of element and connection, lossy lines and stubs, a measured load,
// undefined points, bands of any length and order, two and four lanes.
#include "analysis/band_response.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "analysis/band_dialog.h"
#include "analysis/band_response_support.h"
#include "chart/start_at_frequency.h"
#include "rf/two_port_cases.h"
#include "support/app_fixture.h"

namespace {

using rf_test::line;
using rf_test::lumped;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<double> referenceMagnitudes(const App& app, const std::vector<double>& f) {
  std::vector<double> m;
  for (const double mhz : f) {
    const std::optional<std::complex<double>> start = chart::startReflectionAt(app, mhz);
    const std::optional<rf::TwoPort> s =
        rf::networkTwoPort(rf::networkElements(app.net), mhz, app.net.z0, app.net.lightSpeed);
    const std::optional<std::complex<double>> g = start && s ? rf::terminated(*s, *start) : std::nullopt;
    m.push_back(g ? std::abs(*g) : kNaN);
  }
  return m;
}

struct NamedNetwork {
  std::string name;
  double z0;
  std::vector<rf::NetworkElement> elements;
};

std::vector<NamedNetwork> networks() {
  std::vector<NamedNetwork> all;
  for (const rf_test::TwoPortCase& c : rf_test::twoPortCases()) all.push_back({c.name, c.z0, c.elements});
  const std::vector<NamedNetwork> more = {
      {"eight elements",
       50,
       {lumped('L', 'S', 0.1), lumped('C', 'P', 20), lumped('L', 'S', 0.12), lumped('C', 'P', 18),
        lumped('Z', 'S', 2, 5), lumped('C', 'S', 60), lumped('L', 'P', 0.4), lumped('C', 'P', 9)}},
      {"long lossy lines", 50, {line('0', 37.5, 75, 0.66, 0.2), line('4', 11.3, 60, 0.8, 0.05)}},
      {"de-embedded cable", 50, {line('0', -0.4, 50, 0.7, 1.2), lumped('C', 'P', 10)}},
      {"parallel Z without R, without X", 50, {lumped('Z', 'P', 0, 40), lumped('Z', 'P', 70, 0)}},
      {"open and short limits", 50, {lumped('C', 'S', 0), lumped('L', 'S', 0.1), lumped('L', 'P', 0)}},
      {"unknown kind passes", 50, {lumped('Q', 'S', 3), lumped('L', 'X', 0.2), lumped('C', 'P', 20)}},
      {"stubs of length 0", 50, {line('1', 0, 50, 1), line('4', 0, 50, 1), line('0', 0, 50, 1)}},
  };
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

std::vector<std::vector<double>> bands() {
  return {analysis::bandFrequencies({20, 300, 51}), analysis::bandFrequencies({100, 107, 7}),
          analysis::bandFrequencies({144, 146, 1001}), {230, 30.5, 145, 144.999, 88, 400}};
}

void expectSame(const std::vector<double>& got, const std::vector<double>& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) {
    if (std::isnan(want[i])) {
      EXPECT_TRUE(std::isnan(got[i])) << what << " at " << i << ": " << got[i];
      continue;
    }
    EXPECT_NEAR(got[i], want[i], 1e-12 * std::max(want[i], 1e-3)) << what << " at " << i;
  }
}

TEST(BandResponse, AgreesWithTheTerminatedTwoPortForEveryNetworkBandAndLaneWidth) {
  testing_support::AppBench bench;
  App& app = bench.app;
  for (const bool measured : {false, true})
    for (const NamedNetwork& n : networks())
      for (const std::vector<double>& f : bands()) {
        band_test::putNetwork(app, n.elements, n.z0);
        if (measured)
          band_test::putMeasuredLoad(app);
        else
          band_test::putStart(app, {0.35, -0.5});
        const analysis::BandResponse response(app, f);
        const std::vector<double> want = referenceMagnitudes(app, f);
        std::vector<double> got;
        for (const bool wide : {false, true}) {
          app.net.wideLanes = wide;
          response.magnitudes(app.net, got);
          expectSame(got, want, n.name + (measured ? ", measured load" : "") + (wide ? ", four lanes" : ", two lanes") +
                                    ", " + std::to_string(f.size()) + " points");
        }
      }
}

// One object serves call after call with other values, as an optimiser makes
// them: nothing of the last call's elements stays.
TEST(BandResponse, EachCallTakesTheTablesAsTheyStandNow) {
  testing_support::AppBench bench;
  App& app = bench.app;
  band_test::putStart(app, {0.6, 0.2});
  const std::vector<double> f = analysis::bandFrequencies({50, 250, 33});
  band_test::putNetwork(app, {line('0', 0.3, 75, 0.66), lumped('C', 'P', 15), line('3', 0.2, 50, 0.7)}, 50);
  const analysis::BandResponse response(app, f);
  std::vector<double> got;
  for (const double scale : {1.0, 0.5, 2.0, 1.0}) {
    app.net.elemTable(1, model::kMainValue) = 0.3 * scale;
    app.net.elemTable(2, model::kMainValue) = 15 / scale;
    app.net.auxTable(3, model::kAuxValue) = 50 * scale;
    app.net.elementCount = scale == 2.0 ? 2 : 3;
    response.magnitudes(app.net, got);
    expectSame(got, referenceMagnitudes(app, f), "scale " + std::to_string(scale));
  }
}

TEST(BandResponse, UndefinedWhereTheTwoPortOrTheStartIs) {
  struct Case {
    std::string name;
    std::vector<rf::NetworkElement> elements;
    bool measured;
  };
  const std::vector<Case> cases = {
      {"line of impedance 0", {lumped('L', 'S', 0.1), line('0', 0.3, 0, 0.66)}, false},
      {"velocity factor 0", {line('2', 0.3, 50, 0)}, false},
      {"value not a number", {lumped('C', 'P', kNaN), lumped('L', 'S', 0.1)}, false},
      {"series impedance of -2", {lumped('Z', 'S', -100, 0), lumped('C', 'S', 0)}, false},
      {"measured load ends at 400 MHz", {lumped('L', 'S', 0.1)}, true},
  };
  testing_support::AppBench bench;
  App& app = bench.app;
  const std::vector<double> f = analysis::bandFrequencies({300, 500, 21});
  for (const Case& c : cases) {
    band_test::putNetwork(app, c.elements, 50);
    if (c.measured)
      band_test::putMeasuredLoad(app);
    else
      band_test::putStart(app, {0.1, 0.1});
    const std::vector<double> want = referenceMagnitudes(app, f);
    ASSERT_TRUE(std::any_of(want.begin(), want.end(), [](double m) { return std::isnan(m); })) << c.name;
    std::vector<double> got;
    analysis::BandResponse(app, f).magnitudes(app.net, got);
    expectSame(got, want, c.name);
  }
}

TEST(BandResponse, WorstIsTheLargestMagnitudeAndAnUndefinedPointIsWorseThanAny) {
  testing_support::AppBench bench;
  App& app = bench.app;
  band_test::putStart(app, {0.2, -0.3});
  band_test::putNetwork(app, {lumped('L', 'S', 0.12), lumped('C', 'P', 22)}, 50);
  const std::vector<double> f = analysis::bandFrequencies({30, 230, 41});
  const analysis::BandResponse response(app, f);
  const std::vector<double> want = referenceMagnitudes(app, f);
  const auto largest = std::max_element(want.begin(), want.end());
  const analysis::BandResponse::Worst w = response.worst(app.net);
  EXPECT_EQ(w.at, static_cast<size_t>(largest - want.begin()));
  EXPECT_NEAR(w.gamma, *largest, 1e-12 * *largest);

  band_test::putMeasuredLoad(app);  // undefined above 400 MHz
  const std::vector<double> beyond = {390, 395, 410, 420};
  const analysis::BandResponse::Worst u = analysis::BandResponse(app, beyond).worst(app.net);
  EXPECT_EQ(u.at, 2u);
  EXPECT_EQ(u.gamma, std::numeric_limits<double>::infinity());
}

TEST(BandResponse, SwrOfMagnitude) {
  EXPECT_DOUBLE_EQ(analysis::swrOfMagnitude(0), 1);
  EXPECT_DOUBLE_EQ(analysis::swrOfMagnitude(1.0 / 3), 2);
  for (const double g : {1.0, 1.5, kNaN}) EXPECT_EQ(analysis::swrOfMagnitude(g), std::numeric_limits<double>::infinity());
}

}  // namespace
