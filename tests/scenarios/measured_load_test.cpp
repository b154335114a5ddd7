// A measured load as a user opens it (ctrl-O, --load, a dropped file), how
// it follows f0, what a file that cannot be used does, and how it goes
// with a net file.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "model/chart_pixels.h"
#include "scenarios/analysis_scenario_support.h"
#include "shell/state_json.h"
#include "support/scenario.h"

namespace {

using namespace testing_support;
using Complex = std::complex<double>;

// Three points in a 75 ohm reference, from 100 to 200 MHz.
constexpr const char* kLoadFile = "! a measured antenna\n# MHz S RI R 75\n100 0.1 0.2\n150 0.3 -0.1\n200 -0.2 0.4\n";
struct Point {
  double mhz;
  Complex s;
};
const std::vector<Point> kPoints = {{100, {0.1, 0.2}}, {150, {0.3, -0.1}}, {200, {-0.2, 0.4}}};

// The file's reflection at f MHz referred to 50 ohm, in closed form: re and
// im interpolated linearly, then the impedance referred to 50 ohm.
std::optional<Complex> expectedAt(double f) {
  for (std::size_t i = 0; i + 1 < kPoints.size(); ++i) {
    if (f < kPoints[i].mhz || f > kPoints[i + 1].mhz) continue;
    const double t = (f - kPoints[i].mhz) / (kPoints[i + 1].mhz - kPoints[i].mhz);
    const Complex s = kPoints[i].s + t * (kPoints[i + 1].s - kPoints[i].s);
    const Complex z = 75.0 * (1.0 + s) / (1.0 - s);
    return (z - 50.0) / (z + 50.0);
  }
  return std::nullopt;
}

Complex startOf(const App& app) { return {app.net.nodeTable(0, model::kGammaRe), app.net.nodeTable(0, model::kGammaIm)}; }

void expectStartAt(const App& app, double f) {
  const std::optional<Complex> expected = expectedAt(f);
  ASSERT_TRUE(expected) << f;
  EXPECT_NEAR(startOf(app).real(), expected->real(), 1e-12) << f;
  EXPECT_NEAR(startOf(app).imag(), expected->imag(), 1e-12) << f;
}

std::unique_ptr<shell::HeadlessRun> run(const TempDir& dir, const std::string& keys, const std::string& loadFile = "",
                                        double maxSeconds = 3600, std::function<void(App&)> atMainLoop = {}) {
  shell::RunOptions options;
  options.atMainLoop = std::move(atMainLoop);
  options.dir = dir.path();
  options.keys = keys;
  options.loadFile = loadFile;
  options.maxSeconds = maxSeconds;
  options.installedDir = VELMORA_BINARY_DIR;
  return shell::runHeadless(options);
}

TEST(MeasuredLoad, CtrlOLoadAndADropEachMakeTheFileTheStart) {
  TempDir dir;
  dir.write("ant.s1p", kLoadFile);
  for (const auto& [keys, loadFile] : {std::pair{kEnglish50at145 + "<Ctrl-O>ant.s1p<Enter>", ""},
                                       std::pair{kEnglish50at145, "ant.s1p"},
                                       std::pair{kEnglish50at145 + "<drop:ant.s1p>", ""}}) {
    SCOPED_TRACE(keys + " / " + loadFile);
    const auto r = run(dir, keys, loadFile);
    ASSERT_TRUE(r->app.load.present);
    expectStartAt(r->app, 145);
    EXPECT_EQ(r->host.beeps(), run(dir, kEnglish50at145)->host.beeps());
    EXPECT_EQ(screenCells(*r, 22, 60, 20), "ant.s1p             ");
    EXPECT_EQ(screenCells(*r, 23, 60, 20), "3 points            ");
    EXPECT_NE(shell::stateJson(r->app).find(
                  R"("load":{"fileName":"ant.s1p","points":3,"lowestMHz":100,"highestMHz":200,"referenceOhms":75})"),
              std::string::npos);
    // The marker is where the start is.
    const int x = static_cast<int>(std::nearbyint(model::gammaToPixelX(startOf(r->app).real())));
    const int y = static_cast<int>(std::nearbyint(model::gammaToPixelY(startOf(r->app).imag())));
    EXPECT_EQ(r->app.chart.startMarkerX, model::gammaToPixelX(startOf(r->app).real()));
    EXPECT_NE(r->app.screen.at(x, y), 0);
  }
}

// --load and a drop are taken as the main loop starts, before the function
// keys typed after them: F8 then finds the measured start and adds its element.
TEST(MeasuredLoad, KeysAfterALoadFindItsStart) {
  TempDir dir;
  dir.write("ant.s1p", kLoadFile);
  for (const auto& [keys, loadFile] : {std::pair{kEnglish50at145 + "<F8>L0.022<Enter>S", "ant.s1p"},
                                       std::pair{kEnglish50at145 + "<drop:ant.s1p><F8>L0.022<Enter>S", ""}}) {
    SCOPED_TRACE(keys + " / " + loadFile);
    const auto r = run(dir, keys, loadFile);
    ASSERT_TRUE(r->app.load.present);
    EXPECT_EQ(r->app.net.elementCount, 1);
    EXPECT_EQ(r->host.beeps(), run(dir, kEnglish50at145)->host.beeps());
  }
}

TEST(MeasuredLoad, FollowsF0AndIsUndefinedOutsideTheFile) {
  TempDir dir;
  dir.write("ant.s1p", kLoadFile);
  const std::string open = kEnglish50at145 + "<Ctrl-O>ant.s1p<Enter>";
  expectStartAt(run(dir, open + "<F5>180<Enter>")->app, 180);
  const auto up = run(dir, open + "++");
  EXPECT_GT(up->app.net.f0, 145);
  expectStartAt(up->app, up->app.net.f0);
  const auto outside = run(dir, open + "<F5>250<Enter>");
  EXPECT_FALSE(std::isfinite(startOf(outside->app).real()));
  EXPECT_FALSE(std::isfinite(outside->app.readout.readoutGammaRe));
  EXPECT_NE(shell::stateJson(outside->app).find(R"("nodes":[{"gammaRe":null,"gammaIm":null)"), std::string::npos);
  // No marker was left behind: the chart is the one of a start never set.
  const auto back = run(dir, open + "<F5>250<Enter><F5>100<Enter>");
  expectStartAt(back->app, 100);
}

// A series impedance of 0 ohm leaves the start where it is: the end point of
// each pass of a sweep is the load at its own frequency.
TEST(MeasuredLoad, SweepPointsAreTheLoadAtEachFrequency) {
  TempDir dir;
  dir.write("ant.s1p", kLoadFile);
  const auto r = run(dir, kEnglish50at145 + "<wait:0.01><Ctrl-O>ant.s1p<Enter>!110<Enter>190<Enter>80<Enter>", "", 3600,
                     [](App& app) { setChain(app, {{'Z', 'S', 0, 0}}); });
  ASSERT_EQ(r->app.net.elementCount, 1);
  std::vector<std::pair<int, int>> expected;
  for (const double f : {110.0, 190.0}) {
    const Complex g = *expectedAt(f);
    expected.emplace_back(static_cast<int>(std::nearbyint(model::gammaToPixelX(g.real()))),
                          static_cast<int>(std::nearbyint(model::gammaToPixelY(g.imag()))));
  }
  EXPECT_EQ(marksOf(r->app), expected);
  expectStartAt(r->app, 145);
}

TEST(MeasuredLoad, AFileThatCannotBeUsedSaysWhyBeepsAndKeepsTheStart) {
  const std::string tenOhm = kEnglish50at145 + "II10<Enter>X0<Enter>";
  for (const auto& [name, content, language, message] : {
           std::tuple{"none.s1p", "", "e", "File not found"},
           std::tuple{"none.s1p", "", "i", "File non trovato"},
           std::tuple{"a.s1p", "hello\n", "e", "Not Touchstone"},
           std::tuple{"a.s1p", "hello\n", "i", "Non Touchstone"},
           std::tuple{"a.s1p", "", "e", "No data in file"},
           std::tuple{"a.s1p", "# MHz S RI\n100 0.1 0.2\n90 0.1 0.2\n", "e", "Freq. not rising"},
           std::tuple{"a.s1p", "# MHz S RI\n100 0.1 0.2\n90 0.1 0.2\n", "i", "Freq. non crescenti"},
           std::tuple{"a.s1p", "# MHz S RI\n100 0.1\n", "e", "A value is missing"},
           std::tuple{"a.s3p", "# MHz S RI\n100 0.1 0.2\n", "e", "Needs 1 or 2 ports"},
           std::tuple{"a.s1p", "# MHz S RI\n100 1e999 0.2\n", "e", "Value not finite"},
       }) {
    SCOPED_TRACE(std::string(name) + " " + content + " " + language);
    TempDir dir;
    if (std::string(name) != "none.s1p") dir.write(name, content);
    const std::string start = std::string(language) + tenOhm.substr(1);
    const std::string keys = start + "<Ctrl-O>" + name;
    // The message is on screen for 3 seconds after Enter: a run stopped one
    // second into them shows it.
    const double typed = run(dir, keys)->host.virtualSeconds() - 2;
    const auto during = run(dir, keys + "<Enter>", "", typed + 1);
    EXPECT_EQ(screenCells(*during, 22, 60, 20), std::string(message) + std::string(20 - std::string(message).size(), ' '));
    const auto after = run(dir, keys + "<Enter>");
    const auto before = run(dir, start);
    EXPECT_EQ(after->host.beeps(), before->host.beeps() + 1);
    EXPECT_FALSE(after->app.load.present);
    EXPECT_EQ(startOf(after->app), startOf(before->app));
    EXPECT_EQ(frameOf(after->app.screen), frameOf(before->app.screen));
  }
}

TEST(MeasuredLoad, EscCancelsAndITypedOrF9StartReplacesTheLoad) {
  TempDir dir;
  dir.write("ant.s1p", kLoadFile);
  const auto before = run(dir, kEnglish50at145);
  const auto cancelled = run(dir, kEnglish50at145 + "<Ctrl-O>ant.s<BS>s1p<Esc>");
  EXPECT_FALSE(cancelled->app.load.present);
  EXPECT_EQ(frameOf(cancelled->app.screen), frameOf(before->app.screen));
  EXPECT_EQ(cancelled->host.beeps(), before->host.beeps());

  const std::string open = kEnglish50at145 + "<Ctrl-O>ant.s1p<Enter>";
  for (const std::string& replace : {std::string("II10<Enter>X0<Enter>"), std::string("<F9>")}) {
    SCOPED_TRACE(replace);
    const auto r = run(dir, open + replace + "<F5>180<Enter>");
    EXPECT_FALSE(r->app.load.present);
    EXPECT_NE(shell::stateJson(r->app).find(R"("load":null)"), std::string::npos);
    EXPECT_NE(startOf(r->app), *expectedAt(180));
  }
  const auto typed = run(dir, open + "II10<Enter>X0<Enter>");
  EXPECT_NEAR(startOf(typed->app).real(), (10.0 - 50) / (10.0 + 50), 1e-3);
}

TEST(MeasuredLoad, ANetFileSavedWithTheLoadReloadsWithItAndASaveWithoutRemovesIt) {
  TempDir dir;
  dir.write("ant.s1p", kLoadFile);
  const std::filesystem::path companion = std::filesystem::path(dir.path()) / "7.qzt.s1p";
  const auto saved = run(dir, kEnglish50at145 + "<Ctrl-O>ant.s1p<Enter><F5>160<Enter><Ctrl-S>7<Enter>");
  ASSERT_TRUE(std::filesystem::exists(companion));
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(dir.path()) / "7.qzt"));

  const auto loaded = run(dir, kEnglish50at145 + "<Ctrl-R>7<Enter>");
  ASSERT_TRUE(loaded->app.load.present);
  EXPECT_EQ(loaded->app.net.f0, 160);
  expectStartAt(loaded->app, 160);
  EXPECT_EQ(loaded->app.load.data.points(), 3u);
  EXPECT_EQ(loaded->app.load.data.referenceOhms, 75);
  expectStartAt(run(dir, kEnglish50at145 + "<Ctrl-R>7<Enter><F5>120<Enter>")->app, 120);

  // A net file of f0 0 asks for f0 before its measured load is placed, as
  // one without a load does.
  {
    std::ifstream in(std::filesystem::path(dir.path()) / "7.qzt", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t line2 = text.find("\r\n") + 2;
    text.replace(line2, text.find("\r\n", line2) - line2, " 0 ");
    dir.write("8.qzt", text);
    dir.write("8.qzt.s1p", kLoadFile);
  }
  const auto asked = run(dir, kEnglish50at145 + "<Ctrl-R>8<Enter>120<Enter>");
  ASSERT_TRUE(asked->app.load.present);
  EXPECT_EQ(asked->app.net.f0, 120);
  expectStartAt(asked->app, 120);

  // Without a measured load the companion goes, and the net file loads alone.
  run(dir, kEnglish50at145 + "<Ctrl-R>7<Enter>II10<Enter>X0<Enter><Ctrl-S>7<Enter>");
  EXPECT_FALSE(std::filesystem::exists(companion));
  EXPECT_FALSE(run(dir, kEnglish50at145 + "<Ctrl-R>7<Enter>")->app.load.present);
}

}  // namespace
