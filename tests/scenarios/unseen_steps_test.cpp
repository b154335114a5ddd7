// The sweep and the Monte Carlo run leave out the counters, the frequency and
// the readouts of steps whose screen the host says no one sees. Whatever can
// be seen must not change by that: every run here is made twice, once as the
// headless host decides and once with every step taken as seen (every text
// printed at every step, as before), and the two must leave the same pixels,
// state, beeps and end, also when the script ends in the middle of the run,
// in the f0 prompt of a pass on 0 MHz, or during the full buffer's warning.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/whole_network.h"
#include "platform/headless/headless_host.h"
#include "scenarios/analysis_scenario_support.h"
#include "shell/state_json.h"

namespace {

using namespace testing_support;
using platform::headless::HeadlessHost;
using shell::HeadlessRun;

std::string tolerances(const std::string& percent, int trials) {
  std::string keys = "<F10>";
  for (int i = 0; i < 5; ++i) keys += percent + "<Enter>";
  return keys + std::to_string(trials) + "<Enter>";
}

struct Case {
  const char* what;
  Chain chain;
  std::string keys;
  long pollsToEnd = 0;  // 0: the script runs out as usual
};

std::unique_ptr<HeadlessRun> runCase(const Case& c, bool everyStepSeen) {
  return runOnChain(c.chain, c.keys, {}, [c, everyStepSeen](App& app) {
    auto& host = dynamic_cast<HeadlessHost&>(app.host);
    host.setEveryStepSeen(everyStepSeen);
    if (c.pollsToEnd > 0) host.setPollsToEnd(c.pollsToEnd);
  });
}

void expectSameOutcome(const HeadlessRun& decided, const HeadlessRun& printed, const std::string& what) {
  EXPECT_TRUE(frameOf(decided.app.screen) == frameOf(printed.app.screen)) << what;
  EXPECT_EQ(decided.text(), printed.text()) << what;
  EXPECT_EQ(shell::stateJson(decided.app), shell::stateJson(printed.app)) << what;
  EXPECT_EQ(decided.summary(), printed.summary()) << what;
}

// A line of 30 ohm after a start of 25 ohm in series with 10 pF: the end
// point moves round and across the chart as the frequency changes.
const Chain kLongLine = {{'T', '0', 3.7, 30, 0.66, 0}};

TEST(UnseenSteps, LeaveTheSameScreenAndStateAsPrintingEveryStep) {
  const Case cases[] = {
      {"a whole sweep", kLMatch, "!100<Enter>110<Enter>1<Enter>"},
      {"a sweep stopped by ESC", kLMatch, "!100<Enter>200<Enter>0.5<Enter><polls:7><Esc>"},
      {"a sweep whose script ends in a pass", kLMatch, "!100<Enter>200<Enter>0.5<Enter>", 6},
      {"the same with Cp and Cs shown", kLMatch, "O!100<Enter>200<Enter>0.5<Enter>", 9},
      {"the same with Lp and Ls, and the level", kLMatch, "OOP!100<Enter>200<Enter>0.5<Enter>", 9},
      {"a sweep ending in the f0 prompt of 0 MHz", kLMatch, "!-3<Enter>3<Enter>1<Enter>"},
      {"a sweep going on from the f0 typed there", kLMatch, "!-3<Enter>3<Enter>1<Enter>2.5<Enter>"},
      {"frequency texts longer than the end's", kLMatch, "!12345678<Enter>12345679<Enter>0.25<Enter>"},
      {"an end's frequency text shorter than the passes'", kLMatch,
       "<F5>10000000<Enter>!100<Enter>104<Enter>1<Enter>"},
      {"a start point that moves with the frequency", kLongLine, "II25<Enter>C10<Enter>!100<Enter>130<Enter>0.5<Enter>",
       40},
      {"a whole Monte Carlo run", kLMatch, tolerances("5", 200)},
      {"a Monte Carlo run stopped by ESC", kLMatch, tolerances("5", 200) + "<polls:37><Esc>"},
      {"a Monte Carlo run whose script ends in a trial", kLMatch, tolerances("5", 200), 23},
  };
  for (const Case& c : cases) {
    const auto decided = runCase(c, false), printed = runCase(c, true);
    expectSameOutcome(*decided, *printed, c.what);
  }
}

// The pass before one on 0 MHz prints its readouts though no one sees them
// when it ends: the f0 prompt then waits with them on the screen. The script
// ends there, in the prompt.
TEST(UnseenSteps, ThePassBeforeTheF0PromptShowsItsReadouts) {
  const Case c{"", kLMatch, "!-3<Enter>3<Enter>1<Enter>"};
  const auto run = runCase(c, false);
  EXPECT_EQ(screenCells(*run, 2, 60, 8), "f0(MHz)=");
  EXPECT_EQ(screenCells(*run, 23, 60, 10), "     K= " + std::to_string(static_cast<int>(run->app.chart.markCount) + 1) + " ");
  const auto refresh = runOnChain(kLMatch, "<F5>-1<Enter>");
  for (int row = 3; row <= 11; ++row)
    EXPECT_EQ(screenCells(*run, row, 60, 21), screenCells(*refresh, row, 60, 21)) << "row " << row;
}

// A script that ends in the middle of a run shows that step's counters,
// frequency and readouts, though the steps before it printed none.
TEST(UnseenSteps, AScriptEndingInARunShowsThatStepsTexts) {
  const auto sweep = runCase({"", kLMatch, "O!100<Enter>200<Enter>0.5<Enter>", 40}, false);
  EXPECT_EQ(screenCells(*sweep, 2, 60, 16), "    119.5000 MHz");
  const auto refresh = runOnChain(kLMatch, "O<F5>119.5<Enter>");
  for (int row = 3; row <= 11; ++row)
    EXPECT_EQ(screenCells(*sweep, row, 60, 21), screenCells(*refresh, row, 60, 21)) << "row " << row;

  // Tolerance 0: one point recorded, then "K= 2" for the rest of the run.
  const auto trials = runCase({"", kLMatch, tolerances("0", 500), 321}, false);
  EXPECT_EQ(screenCells(*trials, 23, 60, 19), "N=  321  K=  2     ");
}

// The pass that fills the mark buffer shows its texts during the warning's
// pause (a sweep), and the arcs of the trial that fills it (a Monte Carlo
// run, whose trials no one sees keep their arcs off the screen): the run is
// ended by the time limit inside that pause.
TEST(UnseenSteps, ThePassThatFillsTheBufferIsShownDuringTheWarning) {
  const Case cases[] = {
      {"a sweep", kLongLine, "II25<Enter>C10<Enter>!1<Enter>100000<Enter>0.37<Enter>"},
      {"a Monte Carlo run", kLongLine, "II25<Enter>C10<Enter>" + tolerances("20", 99999)},
  };
  for (const Case& c : cases) {
    const auto whole = runOnChain(c.chain, c.keys);
    ASSERT_EQ(whole->app.chart.markCount, 5000) << c.what;
    // The run ends with the warning's 2 s pause and the script's 2 idle seconds.
    const double warningStart = whole->host.virtualSeconds() - 4;
    auto runUntil = [&](bool everyStepSeen) {
      TempDir dir;
      shell::RunOptions options;
      options.dir = dir.path();
      options.keys = kEnglish50at145 + "<wait:0.01>" + c.keys;
      options.installedDir = VELMORA_BINARY_DIR;
      options.maxSeconds = warningStart + 1;
      options.beforeStart = [everyStepSeen](App& app) {
        dynamic_cast<HeadlessHost&>(app.host).setEveryStepSeen(everyStepSeen);
      };
      options.atMainLoop = [&c](App& app) {
        setChain(app, c.chain);
        model::evaluateWholeNetwork(app);
      };
      return shell::runHeadless(options);
    };
    const auto decided = runUntil(false), printed = runUntil(true);
    ASSERT_EQ(decided->ended, platform::headless::EndReason::Timeout) << c.what;
    EXPECT_EQ(screenCells(*decided, 23, 60, 19), "    Buffer full    ") << c.what;
    expectSameOutcome(*decided, *printed, c.what);
  }
}

// What the headless host answers: true when its next poll takes a key or may
// end the run, false when it can only find no key.
TEST(UnseenSteps, TheHeadlessHostSaysWhenItsNextPollMayTakeAKeyOrEndTheRun) {
  auto hostOf = [](const std::string& script) {
    return HeadlessHost(platform::parseKeyScript(script).items, "", 10);
  };
  HeadlessHost polls = hostOf("<polls:2>x");
  EXPECT_FALSE(polls.seenAtNextPoll());
  polls.poll();
  EXPECT_FALSE(polls.seenAtNextPoll());
  polls.poll();
  EXPECT_TRUE(polls.seenAtNextPoll());  // the "x"
  EXPECT_EQ(polls.poll(), "x");
  polls.setPollsToEnd(3);
  EXPECT_FALSE(polls.seenAtNextPoll());
  polls.poll();
  EXPECT_FALSE(polls.seenAtNextPoll());
  polls.poll();
  EXPECT_TRUE(polls.seenAtNextPoll());  // the third poll of a used-up script ends the run
  EXPECT_THROW(polls.poll(), platform::HostEnded);

  // A wait that the computation's polls pass: each poll after the first takes 1 ms.
  HeadlessHost wait = hostOf("<wait:0.0025>y");
  EXPECT_FALSE(wait.seenAtNextPoll());
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(wait.seenAtNextPoll()) << i;
    EXPECT_EQ(wait.poll(), "");
  }
  EXPECT_TRUE(wait.seenAtNextPoll());  // the poll that ends the wait takes the "y"
  EXPECT_EQ(wait.poll(), "y");

  // A wait past the time limit: the poll that passes the limit ends the run.
  HeadlessHost late = hostOf("<wait:20>");
  late.poll();
  for (int i = 0; i < 20000 && !late.seenAtNextPoll(); ++i) late.poll();
  EXPECT_TRUE(late.seenAtNextPoll());
  EXPECT_THROW(late.poll(), platform::HostEnded);

  HeadlessHost every = hostOf("<polls:5>");
  every.setEveryStepSeen(true);
  EXPECT_TRUE(every.seenAtNextPoll());
}

}  // namespace
