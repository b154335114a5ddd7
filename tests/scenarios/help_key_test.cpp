// The help page at start-up and the "?" key of the main loop, run headless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/tuning_session.h"
#include "support/scenario.h"

namespace {

using namespace testing_support;

std::vector<uint8_t> region(const App& app, int x1, int y1, int x2, int y2) {
  std::vector<uint8_t> out;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) out.push_back(app.screen.at(x, y));
  return out;
}

// Arcs, markers and overlays stand in as a pattern of exclusive-or pixels
// of every colour over the chart area.
void drawOnChart(App& app) {
  for (int y = 1; y <= 348; ++y)
    for (int x = 1; x <= 470; ++x)
      if ((x * 3 + y * 7) % 4 == 0) app.screen.toggleXor(x, y, (x * y) % 15 + 1);
}

TEST(HelpPageAtStartUp, IsShownOnTheFramedScreenInTheChosenLanguage) {
  const auto english = runKeys("e");
  EXPECT_EQ(screenCells(*english, 2, 16, 7), "VELMORA");
  EXPECT_EQ(screenCells(*english, 23, 14, 35), "press <q> to quit or <r> to restart");
  EXPECT_EQ(english->app.screen.palette()[7], 31);
  EXPECT_EQ(english->app.screen.at(0, 100), 14);  // the frame is there
  // Row 24 carries the start-up's own messages, not the exit line of "?".
  EXPECT_EQ(screenCells(*english, 24, 2, 40).find("exit"), std::string::npos);

  const auto italian = runKeys("i");
  EXPECT_EQ(screenCells(*italian, 23, 10, 43), "premere  q  per finire o  r  per nuovi dati");
  EXPECT_EQ(italian->app.screen.palette()[7], 31);
}

TEST(HelpKey, PutsEveryPixelOfTheChartBackAndLeavesThePanelAlone) {
  // "A" ends the help page; taken by the main loop it would tune element 1.
  MainLoopSession session(kEnglish50at145 + "?A");
  addElement(session.app(), 'Z', 'S', 100, 0);
  drawOnChart(session.app());
  const std::vector<uint8_t> chartBefore = region(session.app(), 0, 0, 470, 348);
  const std::vector<uint8_t> panelBefore = region(session.app(), 472, 0, 639, 349);
  session.finish();
  EXPECT_EQ(region(session.app(), 0, 0, 470, 348), chartBefore);
  EXPECT_EQ(region(session.app(), 472, 0, 639, 349), panelBefore);
  EXPECT_EQ(session.app().net.elemTable(1, 1), 100);
  EXPECT_EQ(session.app().screen.palette()[7], 31);
}

TEST(HelpKey, ShowsThePageOverTheChartUntilAKey) {
  MainLoopSession session(kEnglish50at145 + "?");
  drawOnChart(session.app());
  const std::vector<uint8_t> panelBefore = region(session.app(), 472, 0, 639, 349);
  session.finish();  // the script ends while the page waits
  EXPECT_EQ(screenCells(session.run(), 2, 16, 7), "VELMORA");
  EXPECT_EQ(screenCells(session.run(), 24, 15, 24), "     press a key to exit");
  EXPECT_EQ(screenCells(session.run(), 24, 40, 1), "?");  // the chart between the texts
  EXPECT_EQ(region(session.app(), 472, 0, 639, 349), panelBefore);
}

TEST(HelpKey, RunsTheEvaluationATuningKeyLeftPending) {
  // "Z" ends the help page; taken by the main loop it would tune element 1 down.
  MainLoopSession session(kEnglish50at145 + "A?Z");
  addElement(session.app(), 'Z', 'S', 100, 0);
  ASSERT_TRUE(session.pass());
  EXPECT_EQ(session.app().net.evalPending, 1);
  ASSERT_TRUE(session.pass());
  EXPECT_EQ(session.app().net.evalPending, 0);
  EXPECT_TRUE(session.run().host.scriptUsedUp());
  EXPECT_DOUBLE_EQ(session.app().net.elemTable(1, 1), 101);
}

}  // namespace
