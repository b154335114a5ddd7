// F1 to F4 as the user presses them: each toggles its overlay and label, in
// any order, and a key pressed during the Q drawing still takes effect.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/chart_scenario_support.h"
#include "support/scenario.h"

namespace {

using chart_scenarios::wholeFrame;
using testing_support::kEnglish50at145;
using testing_support::runKeys;

// A poll that finds no key keeps two presses of one function key apart, so
// that both are served.
std::string fkey(int n) { return "<F" + std::to_string(n) + "><polls:1>"; }

TEST(ChartOverlayKeys, EachKeyTwiceLeavesTheScreenAsItWas) {
  const auto baseline = runKeys(kEnglish50at145);
  for (int n = 1; n <= 4; ++n) {
    const auto once = runKeys(kEnglish50at145 + fkey(n));
    EXPECT_NE(wholeFrame(*once), wholeFrame(*baseline)) << "F" << n;
    const auto twice = runKeys(kEnglish50at145 + fkey(n) + fkey(n));
    EXPECT_EQ(wholeFrame(*twice), wholeFrame(*baseline)) << "F" << n;
  }
}

TEST(ChartOverlayKeys, AllOnInOneOrderAndOffInAnotherRestoresEveryPixel) {
  const auto baseline = runKeys(kEnglish50at145);
  const auto run = runKeys(kEnglish50at145 + fkey(2) + fkey(3) + fkey(4) + fkey(1) + fkey(3) + fkey(1) + fkey(4) +
                           fkey(2));
  EXPECT_EQ(wholeFrame(*run), wholeFrame(*baseline));
}

TEST(ChartOverlayKeys, F1PressedWithF4LeavesQOnAndZOff) {
  const auto together = runKeys(kEnglish50at145 + "<F4><F1>");
  const auto apart = runKeys(kEnglish50at145 + fkey(1) + fkey(4));
  EXPECT_EQ(wholeFrame(*together), wholeFrame(*apart));
  const auto qOnly = runKeys(kEnglish50at145 + fkey(4));
  EXPECT_NE(wholeFrame(*together), wholeFrame(*qOnly));
}

}  // namespace
