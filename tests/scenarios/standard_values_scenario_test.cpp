// The standard-values key (~) in a session: the series it asks for, the
// values it leaves, and a screen equal to the one of the same network typed
// in with those values.
#include <gtest/gtest.h>

#include <string>

#include "support/scenario.h"

namespace {

using testing_support::frameOf;
using testing_support::kEnglish50at145;
using testing_support::runKeys;
using testing_support::screenCells;

// A start (G = 0.02 S with 0.1 uH across it), then an L, a C, a Z and a line
// with the values given.
std::string network(const std::string& l, const std::string& c, const std::string& r) {
  return kEnglish50at145 + "IA0.02<Enter>L0.1<Enter>" + "<F8>L" + l + "<Enter>S" + "<F8>C" + c + "<Enter>P" +
         "<F8>Z" + r + "<Enter>10.4<Enter>S" + "<F8>T0.123<Enter>75<Enter>0.66<Enter>0.1<Enter>0";
}

const std::string kTyped = network("0.0213", "43.9", "51.3");

TEST(StandardValuesScenario, SnapsToTheSeriesAskedForAndDrawsWhatATypedNetworkShows) {
  const struct {
    const char* answers;
    double series;
    const char *l, *c, *r;
    int refusals;
  } cases[] = {
      {"<Enter>", 24, "0.022", "43", "51", 0},
      {"12<Enter>", 12, "0.022", "47", "47", 0},
      {"<Esc>12<Enter>", 12, "0.022", "47", "47", 0},  // the entry field takes no Esc
      {"7<Enter>-3<Enter>2.4<Enter>96<Enter>", 96, "0.0215", "44.2", "51.1", 3},
      {"12<Enter>~<Enter>", 12, "0.022", "47", "47", 0},  // Enter alone keeps the last series
      {"12<Enter>~96<Enter>", 96, "0.0221", "47.5", "47.5", 0},
  };
  const int baseBeeps = runKeys(kTyped)->host.beeps();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    const auto snapped = runKeys(kTyped + "~" + c.answers);
    const auto typed = runKeys(network(c.l, c.c, c.r));
    const model::Network& net = snapped->app.net;
    EXPECT_EQ(snapped->app.editor.standardSeries, c.series);
    EXPECT_EQ(snapped->host.beeps(), baseBeeps + c.refusals);
    ASSERT_EQ(net.elementCount, 4);
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(model::mainValue(net, k), model::mainValue(typed->app.net, k)) << k;
      EXPECT_EQ(model::auxValue(net, k), model::auxValue(typed->app.net, k)) << k;
    }
    for (int node = 0; node <= 4; ++node)
      for (const int column : {model::kGammaRe, model::kGammaIm})
        EXPECT_EQ(net.nodeTable(node, column), typed->app.net.nodeTable(node, column)) << node;
    // Panel lines, arcs, end marker, prompt area: the very same pixels.
    EXPECT_EQ(frameOf(snapped->app.screen), frameOf(typed->app.screen));
  }
}

TEST(StandardValuesScenario, ShowsTheLineValuesUntouchedAndThePanelLines) {
  const auto run = runKeys(kTyped + "~<Enter>");
  EXPECT_EQ(screenCells(*run, 13, 60, 14), "L +2.20E-02 S ");
  EXPECT_EQ(screenCells(*run, 14, 60, 14), "C +4.30E+01 P ");
  EXPECT_EQ(screenCells(*run, 15, 60, 14), "Z +5.10E+01 S ");
  EXPECT_EQ(model::mainValue(run->app.net, 4), 0.123);
  EXPECT_EQ(model::auxValue(run->app.net, 4), 75);
  EXPECT_EQ(model::auxValue(run->app.net, 3), 10.4);
}

TEST(StandardValuesScenario, AsksInThePromptAreaAndZeroLeavesEverythingAsItWas) {
  const auto asking = runKeys(kTyped + "~12<Enter>~7<Enter>");
  EXPECT_EQ(screenCells(*asking, 22, 60, 20), "E6/12/24/48/96 (E12)");
  EXPECT_EQ(screenCells(*asking, 23, 60, 2), "E=");
  const auto before = runKeys(kTyped);
  for (const char* leave : {"0<Enter>", "7<Enter>0<Enter>", "-<Enter>"}) {
    SCOPED_TRACE(leave);
    const auto left = runKeys(kTyped + "~" + leave);
    EXPECT_EQ(left->app.editor.standardSeries, 24);
    EXPECT_EQ(left->app.net.elemTable.cells(), before->app.net.elemTable.cells());
    EXPECT_EQ(frameOf(left->app.screen), frameOf(before->app.screen));
  }
}

TEST(StandardValuesScenario, ReadoutsOnASelectedNodeFollowItsNewValue) {
  // F6 twice: the node after the C.
  const auto snapped = runKeys(kTyped + "<F6><F6>~<Enter>");
  const auto typed = runKeys(network("0.022", "43", "51") + "<F6><F6>");
  EXPECT_EQ(snapped->app.net.selectedElement, 2);
  EXPECT_EQ(snapped->app.net.readoutAtElement, 1);
  EXPECT_EQ(frameOf(snapped->app.screen), frameOf(typed->app.screen));
}

TEST(StandardValuesScenario, WithoutElementsOnlyTheSeriesIsKept) {
  const auto before = runKeys(kEnglish50at145);
  const auto run = runKeys(kEnglish50at145 + "~48<Enter>");
  EXPECT_EQ(run->app.editor.standardSeries, 48);
  EXPECT_EQ(run->app.net.elementCount, 0);
  EXPECT_EQ(frameOf(run->app.screen), frameOf(before->app.screen));
  EXPECT_EQ(run->host.beeps(), before->host.beeps());
}

}  // namespace
