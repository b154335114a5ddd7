// The chart cursor, the Y mark and the T key as the user drives them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "scenarios/chart_scenario_support.h"
#include "support/scenario.h"

namespace {

using chart_scenarios::chartChanges;
using chart_scenarios::PixelChange;
using testing_support::kEnglish50at145;
using testing_support::runKeys;

std::string repeated(const std::string& key, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += key;
  return s;
}

struct BoundCase {
  std::string key;
  int x, y;  // where 300 presses from the centre stop
};

TEST(ChartCursor, StopsAtTheBoundingBoxOfTheUnitCircle) {
  const auto baseline = runKeys(kEnglish50at145);
  const std::vector<BoundCase> cases = {{"<Right>", 466, 173}, {"<Left>", 2, 173}, {"<Up>", 234, 1}, {"<Down>", 234, 345}};
  for (const BoundCase& c : cases) {
    const auto run = runKeys(kEnglish50at145 + repeated(c.key, 300));
    EXPECT_EQ(run->app.chart.cursorX, c.x) << c.key;
    EXPECT_EQ(run->app.chart.cursorY, c.y) << c.key;
    EXPECT_EQ(run->app.net.markX, c.x) << c.key;  // the presses against the bound set it too
    EXPECT_EQ(run->app.net.markY, c.y) << c.key;
    // Only the cursor moved: gone from the centre, on at its bound (in the
    // order the pixels are scanned, row by row).
    std::vector<PixelChange> expected = {{234, 173, 15}, {c.x, c.y, 15}};
    if (c.y < 173 || (c.y == 173 && c.x < 234)) std::swap(expected[0], expected[1]);
    EXPECT_EQ(chartChanges(*baseline, *run), expected) << c.key;
  }
}

TEST(ChartMarks, YMarksTheCursorAndTwiceLeavesNothing) {
  // The poll right after an arrow key only refreshes the readout ("~").
  const auto moved = runKeys(kEnglish50at145 + "<Right>~");
  const auto once = runKeys(kEnglish50at145 + "<Right>~Y");
  const auto twice = runKeys(kEnglish50at145 + "<Right>~YY");
  EXPECT_EQ(chartChanges(*moved, *once), (std::vector<PixelChange>{{235, 173, 10}}));
  EXPECT_TRUE(chartChanges(*moved, *twice).empty());
}

TEST(ChartMarks, TTwiceAtOnePointLeavesNoDot) {
  const auto baseline = runKeys(kEnglish50at145);
  const auto once = runKeys(kEnglish50at145 + "T");
  const auto twice = runKeys(kEnglish50at145 + "TT");
  EXPECT_EQ(chartChanges(*baseline, *once).size(), 1u);
  EXPECT_TRUE(chartChanges(*baseline, *twice).empty());
  EXPECT_EQ(twice->app.chart.circleState, 0);
}

// A new network forgets a centre marked before it: the first T after the
// restart marks a new centre and draws no circle round the old one.
TEST(ChartMarks, ANewNetworkWaitsForANewCentre) {
  const std::string restartAndMove = "ry50<Enter>145<Enter>" + repeated("<Right>", 20) + "~T";
  const auto fresh = runKeys(kEnglish50at145 + restartAndMove);
  const auto marked = runKeys(kEnglish50at145 + "T" + restartAndMove);
  const auto baseline = runKeys(kEnglish50at145 + "ry50<Enter>145<Enter>" + repeated("<Right>", 20) + "~");
  EXPECT_EQ(marked->app.chart.circleState, 1);
  EXPECT_EQ(marked->app.chart.circleCentreRe, 20.0 / 232);
  EXPECT_EQ(marked->app.chart.circleCentreIm, 0);
  EXPECT_EQ(chartChanges(*baseline, *marked).size(), 1u) << "only the new centre's dot";
  EXPECT_TRUE(chartChanges(*fresh, *marked).empty());
}

}  // namespace
