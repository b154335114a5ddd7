// The points-per-arc dialog: its range, 0 keeping the setting, fractional
// counts, and the redraw of a network that has elements.
#include "editor/points_per_arc.h"

#include <gtest/gtest.h>

#include <string>

#include "support/app_fixture.h"
#include "support/scenario.h"

namespace {

using testing_support::kEnglish50at145;
using testing_support::runKeys;
using testing_support::screenCells;

TEST(PointsPerArc, TakesOneToHundredAndAsksAgainOutside) {
  const struct {
    const char* answers;
    double setting;
  } cases[] = {
      {"100<Enter>", 100}, {"1<Enter>", 1},     {"101<Enter>0.5<Enter>-3<Enter>7<Enter>", 7},
      {"2.5<Enter>", 2.5}, {"0<Enter>", 20},    {"101<Enter>0<Enter>", 20},
  };
  for (const auto& c : cases) {
    const auto run = runKeys(kEnglish50at145 + "<Ctrl-P>" + c.answers);
    EXPECT_EQ(run->app.net.arcPointsSetting, c.setting) << c.answers;
    EXPECT_EQ(run->app.net.arcPoints, c.setting) << c.answers;
    EXPECT_EQ(run->host.beeps(), 1) << c.answers;  // no beep for a refused count
  }
}

TEST(PointsPerArc, AsksInThePromptAreaAndPutsItBack) {
  const auto asking = runKeys(kEnglish50at145 + "<Ctrl-P>101<Enter>");
  EXPECT_EQ(screenCells(*asking, 22, 60, 20), "  Points per arc    ");
  EXPECT_EQ(screenCells(*asking, 23, 60, 2), "P=");
  const auto plain = runKeys(kEnglish50at145);
  const auto done = runKeys(kEnglish50at145 + "<Ctrl-P>50<Enter>");
  EXPECT_TRUE(std::equal(plain->app.screen.pixels(), plain->app.screen.pixels() + 640 * 350,
                         done->app.screen.pixels()));
}

TEST(PointsPerArc, RedrawsANetworkWithElementsEvenWhenKept) {
  for (const char* answer : {"0<Enter>", "40<Enter>"}) {
    testing_support::AppBench bench(answer);
    App& app = bench.app;
    app.net.arcPointsSetting = app.net.arcPoints = 20;
    app.net.elementCount = 1;
    app.net.nodeTable(0, model::kGammaIm) = 0.5;  // 30 + j40 ohm
    editor::pointsPerArcDialog(app);
    EXPECT_EQ(bench.readoutRow(3), " R = +3.0000E+01") << answer;
    EXPECT_EQ(app.net.evalFirst, 1) << answer;
    EXPECT_EQ(app.net.evalLast, 1) << answer;
  }
}

TEST(PointsPerArc, WithoutElementsNothingIsRedrawn) {
  testing_support::AppBench bench("40<Enter>");
  editor::pointsPerArcDialog(bench.app);
  EXPECT_EQ(bench.app.net.arcPoints, 40);
  EXPECT_EQ(bench.readoutRow(3), std::string(16, ' '));
}

}  // namespace
