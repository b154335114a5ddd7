// Ctrl-E and F11 in a session: the exported files of a known chain against
// closed forms, their numbering, a failing write, and the response view.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/captures.h"
#include "platform/headless/headless_host.h"
#include "scenarios/analysis_scenario_support.h"

namespace {

namespace fs = std::filesystem;
using Complex = std::complex<double>;
using testing_support::Chain;
using testing_support::runOnChain;

constexpr double kPi = 3.1415927;  // as the chart stores it
constexpr double kZ0 = 50;

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> velmoraFiles(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string n = e.path().filename().string();
    if (n.rfind("velmora-", 0) == 0) names.push_back(n);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The data lines of a Touchstone file: each a row of numbers.
std::vector<std::vector<double>> touchstoneRows(const std::string& text) {
  std::vector<std::vector<double>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '!' || line[0] == '#') continue;
    std::istringstream fields(line);
    std::vector<double> row;
    for (double v; fields >> v;) row.push_back(v);
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::vector<std::string>> csvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> row;
    std::istringstream fields(line);
    for (std::string f; std::getline(fields, f, ',');) row.push_back(f);
    rows.push_back(row);
  }
  return rows;
}

// 10 ohm, a series L of l uH, then a parallel C of c pF, at f MHz.
Complex lMatchGamma(double l, double c, double f) {
  const double omega = 2 * kPi * f;
  const Complex series(10, omega * l);
  const Complex end = 1.0 / (1.0 / series + Complex(0, omega * c * 1e-6));
  return (end - kZ0) / (end + kZ0);
}

std::vector<double> defaultFrequencies(double f0) {
  std::vector<double> f;
  for (int i = 0; i <= 200; ++i) f.push_back(f0 * 0.9 + (f0 * 1.1 - f0 * 0.9) * i / 200);
  return f;
}

// A session on kLMatch in a directory the test keeps.
struct ExportRun {
  testing_support::TempDir dir;
  std::unique_ptr<shell::HeadlessRun> run;
  ExportRun(const Chain& chain, const std::string& keys, std::function<void(App&)> setUp = {}) {
    run = testing_support::runKeys(testing_support::kEnglish50at145 + "<wait:0.01>" + keys, dir.path(), {},
                                   [chain, setUp](App& app) {
                                     testing_support::setChain(app, chain);
                                     model::evaluateWholeNetwork(app);
                                     if (setUp) setUp(app);
                                   });
  }
  std::string file(const std::string& name) const { return readAll(fs::path(dir.path()) / name); }
};

void expectLMatchFiles(const ExportRun& r, const std::vector<double>& frequencies) {
  const auto s1p = touchstoneRows(r.file("velmora-sweep-001.s1p"));
  ASSERT_EQ(s1p.size(), frequencies.size());
  for (std::size_t i = 0; i < s1p.size(); ++i) {
    ASSERT_EQ(s1p[i].size(), 3u);
    EXPECT_NEAR(s1p[i][0], frequencies[i], 1e-9 * frequencies[i]);
    const Complex g = lMatchGamma(0.022, 43.9, s1p[i][0]);
    EXPECT_NEAR(s1p[i][1], g.real(), 1e-12) << s1p[i][0];
    EXPECT_NEAR(s1p[i][2], g.imag(), 1e-12) << s1p[i][0];
  }
  const auto csv = csvRows(r.file("velmora-sweep-001.csv"));
  ASSERT_EQ(csv.size(), frequencies.size() + 1);
  EXPECT_EQ(csv[0][0], "frequency_MHz");
  for (std::size_t i = 1; i < csv.size(); ++i) {
    ASSERT_EQ(csv[i].size(), 7u);
    const double f = std::stod(csv[i][0]);
    const Complex g = lMatchGamma(0.022, 43.9, f);
    const Complex z = kZ0 * (1.0 + g) / (1.0 - g);
    EXPECT_NEAR(std::stod(csv[i][1]), g.real(), 1e-12);
    EXPECT_NEAR(std::stod(csv[i][2]), g.imag(), 1e-12);
    EXPECT_NEAR(std::stod(csv[i][3]), -20 * std::log10(std::abs(g)), 1e-9);
    EXPECT_NEAR(std::stod(csv[i][4]), (1 + std::abs(g)) / (1 - std::abs(g)), 1e-9);
    EXPECT_NEAR(std::stod(csv[i][5]), z.real(), 1e-9);
    EXPECT_NEAR(std::stod(csv[i][6]), z.imag(), 1e-9);
  }
}

TEST(ExportScenario, EndPointsOverF0PlusMinusTenPercent) {
  const ExportRun plain(testing_support::kLMatch, "");
  const ExportRun r(testing_support::kLMatch, "<Ctrl-E>x");
  EXPECT_EQ(r.run->host.beeps(), plain.run->host.beeps());
  EXPECT_EQ(velmoraFiles(r.dir.path()),
            (std::vector<std::string>{"velmora-network-001.s2p", "velmora-sweep-001.csv", "velmora-sweep-001.s1p"}));
  expectLMatchFiles(r, defaultFrequencies(145));
}

TEST(ExportScenario, AfterASweepItsFrequenciesUntilTheNetworkChanges) {
  const ExportRun swept(testing_support::kLMatch, "!140<Enter>150<Enter>2<Enter><wait:0.1><Ctrl-E>x");
  // The sweep's one poll a pass would take a key typed at once.
  expectLMatchFiles(swept, {140, 142, 144, 146, 148, 150});
  // f0 alone changes no network: the sweep's frequencies stay.
  const ExportRun movedF0(testing_support::kLMatch, "!140<Enter>150<Enter>2<Enter><wait:0.1>+<Ctrl-E>x");
  EXPECT_EQ(touchstoneRows(movedF0.file("velmora-sweep-001.s1p")).size(), 6u);
  // A tuning key changes the network: f0 +- 10 % again.
  const ExportRun tuned(testing_support::kLMatch, "!140<Enter>150<Enter>2<Enter><wait:0.1>A<Ctrl-E>x");
  EXPECT_EQ(touchstoneRows(tuned.file("velmora-sweep-001.s1p")).size(), 201u);
}

// With a measured load and no sweep: the load's frequencies, and at each the
// chain ending in the load's impedance there.
TEST(ExportScenario, OverTheMeasuredLoadsFrequencies) {
  const std::vector<double> f = {140, 144.5, 151};
  const std::vector<Complex> s11 = {{0.3, -0.2}, {-0.1, 0.4}, {0.55, 0.1}};
  const ExportRun r(testing_support::kLMatch, "<Ctrl-E>x", [&](App& app) {
    app.load.present = true;
    app.load.fileName = "antenna.s1p";
    for (std::size_t i = 0; i < f.size(); ++i) app.load.data.frequenciesHz.push_back(f[i] * 1e6);
    app.load.data.s11 = s11;
  });
  const auto rows = touchstoneRows(r.file("velmora-sweep-001.s1p"));
  ASSERT_EQ(rows.size(), f.size());
  for (std::size_t i = 0; i < f.size(); ++i) {
    const double omega = 2 * kPi * f[i];
    const Complex load = kZ0 * (1.0 + s11[i]) / (1.0 - s11[i]);
    const Complex end = 1.0 / (1.0 / (load + Complex(0, omega * 0.022)) + Complex(0, omega * 43.9e-6));
    const Complex g = (end - kZ0) / (end + kZ0);
    EXPECT_NEAR(rows[i][0], f[i], 1e-9);
    EXPECT_NEAR(rows[i][1], g.real(), 1e-12);
    EXPECT_NEAR(rows[i][2], g.imag(), 1e-12);
  }
}

TEST(ExportScenario, NetworkTwoPortOfOneSeriesL) {
  const ExportRun r({{'L', 'S', 0.022}}, "<Ctrl-E>x");
  const auto s2p = touchstoneRows(r.file("velmora-network-001.s2p"));
  ASSERT_EQ(s2p.size(), 201u);
  for (const auto& row : s2p) {
    ASSERT_EQ(row.size(), 9u);
    const Complex z(0, 2 * kPi * row[0] * 0.022 / kZ0);
    const Complex s11 = z / (z + 2.0), s21 = 2.0 / (z + 2.0);
    for (const auto& [at, want] : std::vector<std::pair<int, Complex>>{{1, s11}, {3, s21}, {5, s21}, {7, s11}}) {
      EXPECT_NEAR(row[at], want.real(), 1e-12);
      EXPECT_NEAR(row[at + 1], want.imag(), 1e-12);
    }
  }
}

TEST(ExportScenario, NumberedOneAboveTheHighestAndNamedInThePromptArea) {
  const ExportRun twice(testing_support::kLMatch, "<Ctrl-E>x<Ctrl-E>");
  EXPECT_EQ(velmoraFiles(twice.dir.path()),
            (std::vector<std::string>{"velmora-network-001.s2p", "velmora-network-002.s2p", "velmora-sweep-001.csv",
                                      "velmora-sweep-001.s1p", "velmora-sweep-002.csv", "velmora-sweep-002.s1p"}));
  EXPECT_EQ(testing_support::screenCells(*twice.run, 22, 60, 20), "Saved sweep-002     ");
  EXPECT_EQ(testing_support::screenCells(*twice.run, 23, 60, 20), "  and network-002   ");

  testing_support::TempDir dir;
  dir.write("velmora-sweep-001.s1p", "");
  dir.write("velmora-sweep-003.csv", "");
  const auto gap = testing_support::runKeys("ix50<Enter>145<Enter><Ctrl-E>", dir.path());
  EXPECT_TRUE(fs::exists(fs::path(dir.path()) / "velmora-sweep-004.s1p"));
  EXPECT_TRUE(fs::exists(fs::path(dir.path()) / "velmora-network-001.s2p"));
  EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "velmora-sweep-002.s1p"));
  EXPECT_EQ(testing_support::screenCells(*gap, 22, 60, 20), "Salvati sweep-004   ");
  EXPECT_EQ(testing_support::screenCells(*gap, 23, 60, 20), "    e network-001   ");
}

TEST(ExportScenario, TheMessageGoesAtTheNextKey) {
  const ExportRun plain(testing_support::kLMatch, "");
  const ExportRun closed(testing_support::kLMatch, "<Ctrl-E>x");
  EXPECT_EQ(testing_support::frameOf(closed.run->app.screen), testing_support::frameOf(plain.run->app.screen));
}

TEST(ExportScenario, AFailingWriteBeepsAndLeavesNothing) {
  for (const std::size_t atByte : {0u, 100u, 20000u, 1000000u}) {
    const ExportRun plain(testing_support::kLMatch, "");
    const ExportRun r(testing_support::kLMatch, "<Ctrl-E>", [atByte](App& app) {
      dynamic_cast<platform::headless::HeadlessHost&>(app.host)
          .setWriteFault(platform::WriteFault{platform::WriteFault::Kind::Fail, atByte});
    });
    EXPECT_EQ(r.run->host.beeps(), plain.run->host.beeps() + 1) << atByte;
    EXPECT_TRUE(velmoraFiles(r.dir.path()).empty()) << atByte;
    EXPECT_EQ(testing_support::frameOf(r.run->app.screen), testing_support::frameOf(plain.run->app.screen));
  }
}

// 50 ohm behind a series L of 0.5 uH and a series C resonating with it at
// 145.03 MHz: |X| <= 50 / sqrt(2) wherever SWR <= 2.
constexpr double kResonanceL = 0.5;
double resonanceCpF() {
  const double omega = 2 * kPi * 145.03;
  return 1e6 / (omega * omega * kResonanceL);
}
double seriesReactance(double f) {
  const double omega = 2 * kPi * f;
  return omega * kResonanceL - 1e6 / (omega * resonanceCpF());
}
// Where omega L - 1 / (omega C) = x, in MHz.
double reactanceAt(double x) {
  const double l = kResonanceL, c = resonanceCpF() * 1e-6;
  const double omega = (x + std::sqrt(x * x + 4 * l / c)) / (2 * l);
  return omega / (2 * kPi);
}

std::unique_ptr<ExportRun> resonanceRun(const std::string& keys) {
  return std::make_unique<ExportRun>(Chain{{'L', 'S', kResonanceL}, {'C', 'S', resonanceCpF()}}, keys, [](App& app) {
    app.net.nodeTable(0, model::kGammaRe) = 0;
    app.net.nodeTable(0, model::kGammaIm) = 0;
    model::evaluateWholeNetwork(app);
  });
}

TEST(ResponseViewScenario, StatesTheBestReturnLossAndTheBand) {
  const auto r = resonanceRun("<F11>");
  if (const char* out = std::getenv("VELMORA_RESPONSE_PNG")) platform::headless::writeScreenPng(r->run->app.screen, out);
  double bestRl = 0, bestF = 0;
  for (const double f : defaultFrequencies(145)) {
    const Complex z(kZ0, seriesReactance(f));
    const double rl = -20 * std::log10(std::abs((z - kZ0) / (z + kZ0)));
    if (rl > bestRl) bestRl = rl, bestF = f;
  }
  const std::string best = testing_support::screenCells(*r->run, 23, 2, 57);
  char want[80];
  std::snprintf(want, sizeof want, "Best return loss %.2f dB at %.6g MHz", bestRl, bestF);
  EXPECT_EQ(best.substr(0, std::string(want).size()), want);

  const std::string band = testing_support::screenCells(*r->run, 24, 2, 57);
  double low = 0, high = 0, width = 0;
  ASSERT_EQ(std::sscanf(band.c_str(), "SWR<=2: %lf - %lf MHz, width %lf MHz", &low, &high, &width), 3) << band;
  const double edge = kZ0 / std::sqrt(2.0);
  EXPECT_NEAR(low, reactanceAt(-edge), 0.005);
  EXPECT_NEAR(high, reactanceAt(edge), 0.005);
  EXPECT_NEAR(width, reactanceAt(edge) - reactanceAt(-edge), 0.01);
}

TEST(ResponseViewScenario, AnyKeyGivesTheChartBackPixelForPixel) {
  const ExportRun plain(testing_support::kLMatch, "");
  for (const char* closing : {"x", "<Enter>", "<Esc>", "<F11>", "<Up>"}) {
    const ExportRun r(testing_support::kLMatch, std::string("<F11>") + closing);
    EXPECT_EQ(testing_support::frameOf(r.run->app.screen), testing_support::frameOf(plain.run->app.screen))
        << closing;
    EXPECT_EQ(r.run->app.screen.textRow(), plain.run->app.screen.textRow());
    EXPECT_EQ(r.run->app.screen.textCol(), plain.run->app.screen.textCol());
  }
  const ExportRun open(testing_support::kLMatch, "<F11>");
  EXPECT_NE(testing_support::frameOf(open.run->app.screen), testing_support::frameOf(plain.run->app.screen));
}

TEST(ResponseViewScenario, WPrintsTheView) {
  const ExportRun printed(testing_support::kLMatch, "<F11>WE");
  EXPECT_FALSE(printed.run->host.printerBytes().empty());
  EXPECT_EQ(testing_support::screenCells(*printed.run, 2, 2, 15), "Return loss, dB");
  const ExportRun closed(testing_support::kLMatch, "<F11>WEx");
  const ExportRun plain(testing_support::kLMatch, "");
  EXPECT_EQ(testing_support::frameOf(closed.run->app.screen), testing_support::frameOf(plain.run->app.screen));
}

}  // namespace
