// Start-up, the language question, the Z0 and f0 prompts and the entry field,
// run through the headless program.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/headless/captures.h"
#include "shell/state_json.h"
#include "support/scenario.h"

namespace {

using platform::headless::EndReason;
using testing_support::kEnglish50at145;
using testing_support::runKeys;
using testing_support::screenCells;
using testing_support::screenRow;

TEST(StartUp, WaitsAtPressAKeyAfterTheLanguage) {
  const auto run = runKeys("e");
  EXPECT_EQ(run->ended, EndReason::Script);
  EXPECT_EQ(screenCells(*run, 24, 2, 43), std::string(18, ' ') + "press a key to continue  ");
  EXPECT_EQ(run->app.shell.language, "E");
  EXPECT_EQ(run->host.beeps(), 1);
}

TEST(StartUp, TitleScreenIgnoresOtherKeys) {
  const auto run = runKeys("x<Enter><F1>1");
  EXPECT_TRUE(run->app.shell.language.empty() || run->app.shell.language == "1");
  EXPECT_EQ(screenCells(*run, 1, 21, 7), "VELMORA");
  EXPECT_EQ(screenCells(*run, 15, 14, 42), "Language/Linguaggio   I=Italiano E=English");
  EXPECT_TRUE(run->app.msg.msgTableHeader.empty());
}

TEST(StartUp, ReachesTheMainLoopInEitherLanguage) {
  for (const auto& [key, header] : {std::pair{"e", "Type Val Conn Key Sel"}, std::pair{"i", "Tipo Val Conn Key Sel"},
                                    std::pair{"E", "Type Val Conn Key Sel"}}) {
    const auto run = runKeys(std::string(key) + "x50<Enter>145<Enter>");
    EXPECT_EQ(screenCells(*run, 12, 60, 21), header) << key;
    EXPECT_EQ(screenCells(*run, 25, 61, 19), "q=quit r=new ?=help");
    EXPECT_EQ(run->app.net.z0, 50);
    EXPECT_EQ(run->app.net.f0, 145);
    EXPECT_TRUE(run->app.shell.functionKeys.armed);
  }
}

TEST(Prompts, ZeroAndEmptyAnswersAskAgain) {
  // Z0: empty, 0, "--3" (reads 0) are asked again; f0: 0 is asked again.
  const auto run = runKeys("ex<Enter>0<Enter>--3<Enter>75<Enter>0<Enter>2.5<Enter>");
  EXPECT_EQ(run->app.net.z0, 75);
  EXPECT_EQ(run->app.net.f0, 2.5);
  EXPECT_EQ(screenCells(*run, 1, 65, 5), "Z0=75");
  EXPECT_EQ(screenCells(*run, 2, 60, 11), "f0(MHz)=2.5");
}

TEST(Prompts, NegativeValuesAreAccepted) {
  const auto run = runKeys("ex-50<Enter>-3<Enter>");
  EXPECT_EQ(run->app.net.z0, -50);
  EXPECT_EQ(run->app.net.f0, -3);
}

TEST(EntryField, EmptyFieldReadsZeroAndNothing) {
  const auto run = runKeys("ex<Enter>");
  EXPECT_EQ(run->app.shell.entryValue, 0);
  EXPECT_EQ(run->app.shell.entryText, "");
  EXPECT_EQ(run->app.net.z0, 0);  // still asking
}

TEST(EntryField, BackspaceAndTheFirstColumn) {
  const auto run = runKeys("ex50<Enter><BS>12<BS>5<Enter>");
  EXPECT_EQ(run->app.net.f0, 15);
  EXPECT_EQ(run->app.shell.entryText, "15");
  EXPECT_EQ(screenCells(*run, 2, 60, 11), "f0(MHz)=15 ");
}

TEST(EntryField, AcceptsOnlyNumberCharactersUpToTheLimit) {
  // From column 68 with the limit 79: eleven characters fit.
  const auto run = runKeys("ex50<Enter>1a2+3 E4e5.-67890123456<Enter>");
  EXPECT_EQ(run->app.shell.entryText, "123E4e5.-67");
  EXPECT_EQ(run->app.net.f0, 123e4);
  EXPECT_EQ(screenCells(*run, 2, 68, 12), "123E4e5.-67 ");
}

// A number too large for a double is refused with a beep and the same
// field asks again, cleared; it is never stored as 0.
TEST(EntryField, ANumberTooLargeIsRefusedAndAskedAgain) {
  const int startBeeps = runKeys("ex")->host.beeps();
  const auto run = runKeys("ex1e999<Enter>");
  EXPECT_EQ(run->host.beeps(), startBeeps + 1);
  EXPECT_EQ(screenCells(*run, 1, 65, 9), "Z0=\xFE     ");  // only the caret
  EXPECT_EQ(run->app.shell.caretCol, 68);
  const auto again = runKeys("ex-1e999<Enter>75<Enter>");
  EXPECT_EQ(again->app.net.z0, 75);
  EXPECT_EQ(screenCells(*again, 1, 65, 9), "Z0=75    ");
  // Where 0 cancels, a refused number does not cancel: "P=" still asks.
  const auto points = runKeys(kEnglish50at145 + "<Ctrl-P>1e999<Enter>");
  EXPECT_EQ(screenCells(*points, 23, 60, 2), "P=");
  EXPECT_EQ(points->app.shell.caretCol, 62);
  const auto set = runKeys(kEnglish50at145 + "<Ctrl-P>1e999<Enter>7<Enter>");
  EXPECT_EQ(set->app.net.arcPointsSetting, 7);
}

TEST(EntryField, CaretBlinksLightRedThenYellow) {
  // The run ends 2 s after the script; the caret changes colour every 0.25 s.
  for (const auto& [wait, colour] : {std::pair{"0.1", 12}, std::pair{"0.35", 14}}) {
    const auto run = runKeys(std::string("ex<wait:") + wait + ">");
    EXPECT_EQ(platform::headless::cellCode(run->app.screen, 1, 68), 254);
    EXPECT_EQ(run->app.screen.at(8 * 67 + 3, 6), colour) << wait;
  }
}

TEST(RestartAndQuit, QuitNeedsAYes) {
  EXPECT_EQ(runKeys(kEnglish50at145 + "qy")->ended, EndReason::Quit);
  EXPECT_EQ(runKeys(kEnglish50at145 + "qY")->ended, EndReason::Quit);
  EXPECT_EQ(runKeys(kEnglish50at145 + "qn")->ended, EndReason::Script);
  EXPECT_EQ(runKeys(kEnglish50at145 + "q<wait:60>")->ended, EndReason::Script);
  EXPECT_EQ(runKeys(kEnglish50at145 + "Q")->ended, EndReason::Script);
}

TEST(RestartAndQuit, TheBoxShowsItsMessageWhileWaiting) {
  const auto run = runKeys(kEnglish50at145 + "q<wait:10>");
  EXPECT_EQ(screenCells(*run, 22, 60, 20), "Press <Y> to confirm");
  EXPECT_EQ(platform::headless::cellCode(run->app.screen, 23, 68), 254);
}

TEST(RestartAndQuit, CancelledBoxLeavesTheScreenAsItWas) {
  const auto plain = runKeys(kEnglish50at145 + "<wait:60>");
  for (const std::string tail : {"rn", "r<Esc>", "r<wait:60>", "qn", "q<wait:60>"}) {
    const auto run = runKeys(kEnglish50at145 + tail);
    EXPECT_EQ(run->ended, EndReason::Script) << tail;
    EXPECT_EQ(run->app.net.z0, 50) << tail;
    EXPECT_EQ(testing_support::frameOf(run->app.screen), testing_support::frameOf(plain->app.screen)) << tail;
  }
}

TEST(RestartAndQuit, ConfirmedRestartAsksAgainAndKeepsTheTables) {
  const auto run = runKeys(kEnglish50at145 + "ry", "", [](App& app) {
    app.net.elemTable(1, model::kMainValue) = 3.3;
  });
  EXPECT_EQ(screenCells(*run, 1, 65, 3), "Z0=");
  EXPECT_EQ(screenCells(*run, 2, 60, 8), "        ");
  EXPECT_EQ(run->app.net.elementCount, 0);
  EXPECT_EQ(run->app.net.f0, 1);
  EXPECT_EQ(run->app.net.elemTable(1, model::kMainValue), 3.3);

  const auto again = runKeys(kEnglish50at145 + "rY60<Enter>100<Enter>");
  EXPECT_EQ(again->app.net.z0, 60);
  EXPECT_EQ(again->app.net.f0, 100);
  EXPECT_EQ(screenCells(*again, 12, 60, 21), "Type Val Conn Key Sel");
}

TEST(KeyScript, BadNameIsAnErrorWithItsPosition) {
  const auto run = runKeys("ab<Nope>");
  EXPECT_NE(run->error.find("position 3"), std::string::npos);
  EXPECT_TRUE(runKeys("e<lt><gt><wait:0.5><F10><Ctrl-P>")->error.empty());
}

TEST(HeadlessRun, StopsAtTheTimeLimit) {
  shell::RunOptions options;
  testing_support::TempDir dir;
  options.dir = dir.path();
  options.keys = "e<wait:100>";
  options.maxSeconds = 5;
  const auto run = shell::runHeadless(options);
  EXPECT_EQ(run->ended, EndReason::Timeout);
}

}  // namespace

namespace {

TEST(FunctionKeys, APressDuringADialogRunsAfterTheDialog) {
  // F7 typed while the F5 prompt waits is held until the F5 action is over.
  const auto open = runKeys(kEnglish50at145 + "<F5><F7>2");
  EXPECT_EQ(open->app.net.tuneStep, 100);
  EXPECT_TRUE(open->app.shell.functionKeys.pending[6]);
  const auto closed = runKeys(kEnglish50at145 + "<F5><F7>200<Enter>");
  EXPECT_EQ(closed->app.net.f0, 200);
  EXPECT_EQ(closed->app.net.tuneStep, 10);
}

// A function key pressed while the restart box is up, or typed during the
// reset, is served after the reset and acts on the new network: the screen
// is the one the same key leaves when pressed at the new main loop.
TEST(FunctionKeys, PressesDuringARestartActOnTheNewNetwork) {
  const std::string restart = "rY60<Enter>100<Enter>";
  struct RestartCase {
    std::string during, after;
  };
  const std::vector<RestartCase> cases = {
      {"r<F9>Y60<Enter>100<Enter>", restart + "<wait:0.01><F9>"},   // start point at the new cursor
      {"r<F1>Y60<Enter>100<Enter>", restart + "<wait:0.01><F1>"},   // overlay 0 off
      {"r<F5>Y60<Enter>100<Enter>200<Enter>", restart + "<wait:0.01><F5>200<Enter>"},
      {"rY6<F9>0<Enter>100<Enter>", restart + "<wait:0.01><F9>"},  // typed into the Z0 answer
      {restart + "<F9>", restart + "<wait:0.01><F9>"},              // right after the f0 answer
  };
  for (const RestartCase& c : cases) {
    const auto during = runKeys(kEnglish50at145 + c.during);
    const auto after = runKeys(kEnglish50at145 + c.after);
    EXPECT_TRUE(testing_support::frameOf(during->app.screen) == testing_support::frameOf(after->app.screen))
        << c.during;
    EXPECT_EQ(during->app.net.nodeTable(0, model::kDrawnFlag), after->app.net.nodeTable(0, model::kDrawnFlag))
        << c.during;
    EXPECT_EQ(during->app.net.f0, after->app.net.f0) << c.during;
  }
  // The F9 start point is on screen: a second F9 there removes the marker
  // and puts it back, as for any start point.
  const auto run = runKeys(kEnglish50at145 + "r<F9>Y60<Enter>100<Enter>");
  EXPECT_EQ(run->app.net.nodeTable(0, model::kDrawnFlag), 1);
  EXPECT_EQ(run->app.net.arcTable(0, 0), 234);
}

TEST(FunctionKeys, BeforeTheResetTheyAreOrdinaryKeys) {
  // F1 ends the "press a key" wait; the language question ignores it.
  const auto run = runKeys("<F1>e<F1>");
  EXPECT_EQ(run->app.shell.language, "E");
  EXPECT_EQ(screenCells(*run, 1, 65, 3), "Z0=");
  EXPECT_FALSE(run->app.shell.functionKeys.armed);
}

TEST(MainLoop, KeysOutsideTheTableDoNothing) {
  const auto plain = runKeys(kEnglish50at145 + "<wait:1>");
  const auto run = runKeys(kEnglish50at145 + "iywupoRQ");
  EXPECT_EQ(run->ended, EndReason::Script);
  EXPECT_EQ(testing_support::frameOf(run->app.screen), testing_support::frameOf(plain->app.screen));
}

TEST(MainLoop, TheKeyAfterCursorMovesOnlyRefreshesTheReadout) {
  const auto run = runKeys(kEnglish50at145 + "<Right>q");
  EXPECT_EQ(run->app.chart.cursorX, 235);
  EXPECT_EQ(run->ended, EndReason::Script);  // the "q" was not acted upon
  EXPECT_EQ(screenCells(*run, 22, 60, 20), std::string(20, ' '));
}

}  // namespace

namespace {

TEST(StateJson, NamesTheProgramsValues) {
  const auto run = runKeys(kEnglish50at145, "", nullptr);
  run->app.net.endR = std::numeric_limits<double>::infinity();
  const std::string json = shell::stateJson(run->app);
  for (const char* part : {"{\"language\":\"E\",", "\"z0\":50,", "\"f0\":145,", "\"elementCount\":0,",
                           "\"arcPointsSetting\":20,", "\"cursorX\":234,", "\"endR\":null,", "\"elements\":[]",
                           "\"nodes\":[{\"gammaRe\":", "\"lightSpeed\":299.79199999999997,"})
    EXPECT_NE(json.find(part), std::string::npos) << part << " in " << json;
}

}  // namespace
