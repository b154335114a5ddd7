// "@" in a session: the box and the chart given back by any key that is not
// a network's number, a number key building like a build into an empty
// chain, the beep without a start, and the offered networks in the state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shell/state_json.h"
#include "support/scenario.h"

namespace {

using testing_support::frameOf;
using testing_support::kEnglish50at145;
using testing_support::runKeys;
using testing_support::screenCells;

// A 20 ohm start: two L networks, four stubs and a transformer.
const std::string kStart = kEnglish50at145 + "II20<Enter>X0<Enter>";
constexpr std::size_t kOffered = 7;

TEST(SynthesisScenario, TheBoxListsTheNetworks) {
  const auto r = runKeys(kStart + "@");
  const int first = 23 - static_cast<int>(kOffered) - 1;
  EXPECT_EQ(screenCells(*r, first, 2, 1), "#");
  EXPECT_EQ(screenCells(*r, first + 1, 2, 22), "1 LS 26.89 nH       CP");
  EXPECT_EQ(screenCells(*r, first + 7, 2, 22), "7 T0 516.9 mm Zt=31.62");
  EXPECT_EQ(screenCells(*r, 23, 4, 34), "build: 1-7   close: any other key ");
  EXPECT_EQ(r->app.analysis.synthesis.solutions.size(), kOffered);
}

TEST(SynthesisScenario, AnyOtherKeyGivesTheChartBackExactly) {
  const auto before = runKeys(kStart);
  for (const char* key : {"<Esc>", "x", "0", "8", "A", "<Up>"}) {
    const auto r = runKeys(kStart + "@" + key);
    EXPECT_EQ(frameOf(r->app.screen), frameOf(before->app.screen)) << key;
    EXPECT_EQ(r->app.net.elementCount, 0) << key;
    EXPECT_EQ(r->app.analysis.synthesis.solutions.size(), kOffered) << key;
  }
  // A function key waits until the box has closed.
  EXPECT_EQ(frameOf(runKeys(kStart + "@<F1>x")->app.screen), frameOf(runKeys(kStart + "<F1>")->app.screen));
}

// The chart area's pixels and the element panel's text (rows 12 to 21): what
// a build changes. The readouts and the prompt area keep what the keys
// before it left there.
struct BuiltPicture {
  std::vector<uint8_t> chart;
  std::vector<std::string> panel;
  bool operator==(const BuiltPicture&) const = default;
};
BuiltPicture builtPicture(const shell::HeadlessRun& r) {
  BuiltPicture p;
  const uint8_t* px = r.app.screen.pixels();
  for (int y = 0; y < platform::kScreenHeight; ++y)
    p.chart.insert(p.chart.end(), px + y * platform::kScreenWidth, px + y * platform::kScreenWidth + 472);
  for (int row = 12; row <= 21; ++row) p.panel.push_back(screenCells(r, row, 60, 21));
  return p;
}

// The parts of the state a build leaves: the count and selection, both
// element tables, every node with its drawn flag, the exclusions.
std::vector<double> builtState(const App& app) {
  const model::Network& n = app.net;
  std::vector<double> v{n.elementCount, n.selectedElement, n.endGammaRe, n.endGammaIm,
                        static_cast<double>(app.shell.autotuneOffCount)};
  v.insert(v.end(), n.elemTable.cells().begin(), n.elemTable.cells().end());
  v.insert(v.end(), n.auxTable.cells().begin(), n.auxTable.cells().end());
  for (int k = 0; k <= model::kMaxElements; ++k) {
    v.push_back(n.nodeTable(k, model::kDrawnFlag));
    if (k <= n.elementCount) v.insert(v.end(), {n.nodeTable(k, model::kGammaRe), n.nodeTable(k, model::kGammaIm)});
    if (k > 0) v.push_back(n.autotuneOff(k, 0));
  }
  return v;
}

TEST(SynthesisScenario, ANumberKeyBuildsInPlaceOfThePresentElements) {
  // Three elements, the first selected and excluded from the tuning: all of
  // it goes, as if the network had been built into an empty chain.
  const std::string present = "<F8>L0.022<Enter>S<F8>C43.9<Enter>P<F8>L0.01<Enter>S<F6>/";
  for (const char* number : {"1", "3", "7"}) {
    const auto replaced = runKeys(kStart + present + "@" + number);
    const auto fresh = runKeys(kStart + "@" + number);
    const auto& solution = fresh->app.analysis.synthesis.solutions.at(std::stoul(number) - 1);
    EXPECT_EQ(fresh->app.net.elementCount, static_cast<double>(solution.size())) << number;
    EXPECT_TRUE(builtPicture(*replaced) == builtPicture(*fresh)) << number;
    EXPECT_EQ(builtState(replaced->app), builtState(fresh->app)) << number;
    EXPECT_EQ(screenCells(*replaced, 13, 78, 1), " ") << "the exclusion mark goes";
    EXPECT_LT(std::hypot(fresh->app.net.endGammaRe, fresh->app.net.endGammaIm), 1e-9) << number;
  }
}

TEST(SynthesisScenario, BeepsWithoutAStart) {
  const auto before = runKeys(kEnglish50at145);
  const auto r = runKeys(kEnglish50at145 + "@");
  EXPECT_EQ(r->host.beeps(), before->host.beeps() + 1);
  EXPECT_EQ(frameOf(r->app.screen), frameOf(before->app.screen));
  EXPECT_NE(shell::stateJson(r->app).find("\"synthesis\":[]"), std::string::npos);
}

TEST(SynthesisScenario, TheStateCarriesTheOfferedNetworks) {
  EXPECT_NE(shell::stateJson(runKeys(kStart)->app).find("\"synthesis\":[]"), std::string::npos);
  const std::string state = shell::stateJson(runKeys(kStart + "@")->app);
  EXPECT_NE(state.find("\"synthesis\":[[{\"kind\":\"L\",\"conn\":\"S\",\"mainValue\":"), std::string::npos);
  EXPECT_NE(state.find("{\"kind\":\"T\",\"conn\":\"0\",\"mainValue\":0.5168"), std::string::npos);
}

TEST(SynthesisScenario, AMatchedStartIsSaidToBe) {
  const auto r = runKeys(kEnglish50at145 + "II50<Enter>X0<Enter>@");
  EXPECT_EQ(screenCells(*r, 22, 4, 28), "The start is matched already");
  EXPECT_TRUE(r->app.analysis.synthesis.solutions.empty());
}

}  // namespace
