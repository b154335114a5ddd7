// ctrl-Z and ctrl-Y over a session: every change of the network's inputs is
// one step, the state after an undo or a redo is the state recorded before
// that change, and the screen is the one a fresh load of that network shows.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "shell/state_json.h"
#include "state/app.h"
#include "support/scenario.h"

namespace {

using testing_support::frameOf;
using testing_support::kEnglish50at145;
using testing_support::runKeys;
using testing_support::TempDir;

constexpr const char* kLoadFile = "# MHz S RI R 50\n100 0.1 0.2\n150 0.3 -0.1\n200 -0.2 0.4\n";

// The --state JSON without what a fresh drawing rightly resets or what
// tells the history itself: the cursor and the readouts (endR to endB are
// the readout's impedance and admittance), the selection and the
// evaluation's bookkeeping, the last key, the dialogs' leftovers.
std::string networkStateOf(const App& app) {
  static const std::regex kLeftOut(
      R"re("(cursorX|cursorY|readoutGammaRe|readoutGammaIm|endR|endX|endG|endB|selectedElement|readoutAtElement|evalPending|)re"
      R"re(evalFirst|evalLast|promptRestore|tuneTarget|keyString|scanCode|cursorMoved|entryText|entryValue|)re"
      R"re(confirmKey|undoDepth|redoDepth)":(null|"[^"]*"|[-+0-9.eE]+),?)re");
  // Without an element there is no end point: its fields keep what the last
  // evaluation left, after a net-file load as after an undo.
  static const std::regex kEndPoint(R"re("(endGammaRe|endGammaIm|endPixelX|endPixelY|markX|markY)":[^,]*,)re");
  const std::string state = std::regex_replace(shell::stateJson(app), kLeftOut, "");
  return app.net.elementCount == 0 ? std::regex_replace(state, kEndPoint, "") : state;
}

// Every row of the tables, beyond elementCount too (a save writes them).
struct Tables {
  std::vector<double> elem, aux;
  std::vector<int16_t> off;
  bool operator==(const Tables&) const = default;
};
Tables tablesOf(const App& app) {
  const model::Network& n = app.net;
  return {{n.elemTable.cells().begin(), n.elemTable.cells().end()},
          {n.auxTable.cells().begin(), n.auxTable.cells().end()},
          {n.autotuneOff.cells().begin(), n.autotuneOff.cells().end()}};
}

// Text cells blanked in a frame: (row, first column, last column), 1-based.
struct Cells {
  int row, first, last;
};
std::vector<uint8_t> frameWithout(const platform::Screen& screen, const std::vector<Cells>& blanked) {
  std::vector<uint8_t> frame = frameOf(screen);
  for (const Cells& c : blanked)
    for (int y = (c.row - 1) * 14; y < c.row * 14; ++y)
      for (int x = (c.first - 1) * 8; x < c.last * 8; ++x)
        frame[static_cast<std::size_t>(y) * platform::kScreenWidth + x] = 0;
  return frame;
}

// What a net-file load does not bring back as it was: the exclusion marks
// (column 78 of the element rows), and the measured load's name in the
// prompt area (a load names it after the net file's companion).
std::vector<Cells> notRestoredByALoad(bool measuredLoad) {
  std::vector<Cells> cells;
  for (int row = 13; row <= 20; ++row) cells.push_back({row, 78, 78});
  if (measuredLoad) cells.push_back({22, 60, 80});
  return cells;
}

// A session in which each entry makes exactly one change of the inputs:
// a typed start, F8 adds, a tuning run of main and second values, F5, an
// exclusion, a measured load, Delete, F9 at a moved cursor, # and a net-file
// load of the network saved early on.
const std::vector<std::string> kActions = {
    "II25<Enter>X10<Enter>",
    "<F8>L0.022<Enter>S<Ctrl-S>7<Enter>",
    "<F8>C43.9<Enter>P",
    "AAAZsss",
    "<F5>150<Enter>",
    "<F8>Z50<Enter>25<Enter>S",
    "<F6><F6>/",
    "<Ctrl-O>ant.s1p<Enter>",
    "<F6><F6><Del>",
    "<Up><Up><Left><F9>",
    "ZZZ<F6>",
    "<Ctrl-R>7<Enter>",
};

// Function keys that follow each other at once are served at one event
// point, as one change; the short wait between the actions keeps them apart.
std::string prefix(std::size_t n) {
  std::string keys = kEnglish50at145;
  for (std::size_t i = 0; i < n; ++i) keys += "<wait:0.01>" + kActions[i];
  return keys;
}

std::string repeated(const std::string& key, std::size_t n) {
  std::string keys;
  for (std::size_t i = 0; i < n; ++i) keys += key;
  return keys;
}

class UndoRedoSession : public ::testing::Test {
 protected:
  void SetUp() override { dir.write("ant.s1p", kLoadFile); }
  TempDir dir;
};

TEST_F(UndoRedoSession, EachUndoAndRedoGivesTheStateBeforeThatChange) {
  const std::size_t steps = kActions.size();
  std::vector<std::string> before;
  std::vector<Tables> tablesBefore;
  for (std::size_t n = 0; n <= steps; ++n) {
    const auto run = runKeys(prefix(n), dir.path());
    before.push_back(networkStateOf(run->app));
    tablesBefore.push_back(tablesOf(run->app));
    ASSERT_EQ(run->app.history.undo.size(), n) << "after " << n << " actions";
  }
  for (std::size_t back = 1; back <= steps; ++back) {
    SCOPED_TRACE("undo " + std::to_string(back));
    const auto undone = runKeys(prefix(steps) + repeated("<Ctrl-Z>", back), dir.path());
    EXPECT_EQ(networkStateOf(undone->app), before[steps - back]);
    EXPECT_EQ(tablesOf(undone->app), tablesBefore[steps - back]);
    EXPECT_EQ(undone->app.history.redo.size(), back);
    EXPECT_EQ(undone->app.net.selectedElement, model::kNoSelection);

    const auto redone =
        runKeys(prefix(steps) + repeated("<Ctrl-Z>", steps) + repeated("<Ctrl-Y>", steps - back), dir.path());
    EXPECT_EQ(networkStateOf(redone->app), before[steps - back]);
    EXPECT_EQ(tablesOf(redone->app), tablesBefore[steps - back]);
  }
}

TEST_F(UndoRedoSession, AnUndoShowsTheScreenALoadOfThatNetworkShows) {
  for (std::size_t n = 1; n < kActions.size(); ++n) {
    SCOPED_TRACE("state after " + std::to_string(n) + " actions");
    // The waits let a function key at the end of the action be served
    // before the next key is read.
    const auto undone = runKeys(prefix(n + 1) + "<wait:0.01><Ctrl-Z>", dir.path());
    const auto loaded = runKeys(prefix(n) + "<wait:0.01><Ctrl-S>8<Enter><Ctrl-R>8<Enter>", dir.path());
    const bool measured = undone->app.load.present;
    EXPECT_EQ(frameWithout(undone->app.screen, notRestoredByALoad(measured)),
              frameWithout(loaded->app.screen, notRestoredByALoad(measured)));
    for (int k = 1; k <= model::kMaxElements; ++k)
      EXPECT_EQ(testing_support::screenCells(*undone, 12 + k, 78, 1), undone->app.net.autotuneOff(k, 0) ? "X" : " ");
    if (measured) {
      EXPECT_EQ(testing_support::screenCells(*undone, 22, 60, 8), "ant.s1p ");
    }
  }
}

TEST_F(UndoRedoSession, ANewChangeDropsTheRedoSteps) {
  const auto run = runKeys(prefix(3) + "<Ctrl-Z>A<Ctrl-Y>", dir.path());
  EXPECT_EQ(run->app.history.redo.size(), 0u);
  EXPECT_EQ(run->app.history.undo.size(), 3u);
  EXPECT_EQ(run->host.beeps(), runKeys(prefix(3), dir.path())->host.beeps() + 1);
}

TEST(UndoRedo, NothingToUndoOrRedoBeepsAndChangesNothing) {
  const auto plain = runKeys(kEnglish50at145);
  for (const std::string keys : {"<Ctrl-Z>", "<Ctrl-Y>", "II25<Enter>X10<Enter><Ctrl-Z><Ctrl-Y><Ctrl-Y>"}) {
    SCOPED_TRACE(keys);
    const auto run = runKeys(kEnglish50at145 + keys);
    EXPECT_EQ(run->host.beeps(), plain->host.beeps() + 1);
  }
  const auto run = runKeys(kEnglish50at145 + "<Ctrl-Z>");
  EXPECT_EQ(networkStateOf(run->app), networkStateOf(plain->app));
  EXPECT_EQ(frameOf(run->app.screen), frameOf(plain->app.screen));
}

TEST(UndoRedo, ARunOfTuningActionsIsOneStep) {
  const std::string network =
      kEnglish50at145 + "II25<Enter>X10<Enter><F8>L0.022<Enter>S<wait:0.01><F8>C43.9<Enter>P";
  const std::size_t atStart = runKeys(network)->app.history.undo.size();
  struct Case {
    const char* keys;
    std::size_t steps;
  };
  for (const Case& c : {Case{"AAAA", 1}, Case{"AAZZS", 1}, Case{"AAasSd", 1}, Case{"AA<Esc>AA", 2},
                        Case{"AA<F5>150<Enter>AA", 3}, Case{"<Up>", 0}, Case{"T<Esc>", 0},
                        // Wheel notches over element 1's panel line tune it as the keys do.
                        Case{"<wheel:500,175,3>", 1}, Case{"AA<wheel:500,175,-2><shift-wheel:500,175,1>", 1},
                        Case{"<wheel:500,175,1><click:100,100><wheel:500,175,1>", 2},
                        // A function key served between them ends the run too, and two
                        // function keys typed ahead are two steps.
                        Case{"AA<F7>AA", 2}, Case{"<F8>C10<Enter>P<F8>C20<Enter>P", 2}}) {
    SCOPED_TRACE(c.keys);
    const auto run = runKeys(network + c.keys);
    EXPECT_EQ(run->app.history.undo.size(), atStart + c.steps);
  }
  // One ctrl-Z takes the whole run back.
  const auto undone = runKeys(network + "AAAAsss<Ctrl-Z>");
  EXPECT_EQ(networkStateOf(undone->app), networkStateOf(runKeys(network)->app));
}

TEST(UndoRedo, KeepsTheLastHundredSteps) {
  // Each "A<Esc>" is a step of its own (a key without an action ends the
  // tuning run as any other key does).
  const std::string network = kEnglish50at145 + "II25<Enter>X10<Enter><F8>L0.022<Enter>S";
  const auto many = runKeys(network + repeated("A<Esc>", 105) + repeated("<Ctrl-Z>", 100));
  EXPECT_EQ(many->app.history.undo.size(), 0u);
  EXPECT_EQ(many->app.history.redo.size(), 100u);
  EXPECT_EQ(model::mainValue(many->app.net, 1), model::mainValue(runKeys(network + repeated("A<Esc>", 5))->app.net, 1));
  const auto oneMore = runKeys(network + repeated("A<Esc>", 105) + repeated("<Ctrl-Z>", 101));
  EXPECT_EQ(oneMore->host.beeps(), many->host.beeps() + 1);
}

}  // namespace
