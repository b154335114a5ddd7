// The "=" key in a session: the schematic over the chart, "W" keeping it,
// any other key giving the chart back as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scenario.h"

namespace {

using testing_support::kEnglish50at145;
using testing_support::runKeys;

TEST(SchematicViewScenario, ClosingGivesTheChartBackAsItWas) {
  const auto plain = runKeys(kEnglish50at145);
  for (const char* closing : {"x", "<Enter>", "<Esc>", "WW<Esc>"}) {
    const auto run = runKeys(kEnglish50at145 + "=" + std::string(closing));
    EXPECT_EQ(testing_support::frameOf(run->app.screen), testing_support::frameOf(plain->app.screen)) << closing;
    EXPECT_EQ(run->host.beeps(), plain->host.beeps()) << closing;
  }
}

TEST(SchematicViewScenario, WLeavesTheSchematicOnTheScreen) {
  const auto run = runKeys(kEnglish50at145 + "=W");
  const platform::Screen& s = run->app.screen;
  EXPECT_EQ(s.at(8, 118), 14);
  EXPECT_EQ(s.at(20, 139), 15);
  EXPECT_EQ(s.at(452, 209), 15);
  // W's printer question takes the next key ("x": nothing is printed); the
  // key after that still finds the schematic waiting for it.
  const auto closed = runKeys(kEnglish50at145 + "=Wxq");
  EXPECT_EQ(closed->app.screen.at(20, 139), 0);
  EXPECT_FALSE(closed->app.shell.quitRequested);
}

}  // namespace
