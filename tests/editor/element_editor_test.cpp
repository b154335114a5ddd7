// The element editor called directly on a prepared App: what it does with
// the prompt area, with selections and counts outside the chain, with
// function keys typed during the dialog, and the second each echo stays.
#include "editor/element_editor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/headless/captures.h"
#include "platform/headless/headless_host.h"
#include "state/app.h"
#include "state/catalogue.h"
#include "ui/chart_area.h"
#include "ui/text_output.h"

namespace editor {
namespace {

using platform::headless::HeadlessHost;
using platform::ScriptItem;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<ScriptItem> script(const std::vector<std::string>& keys) {
  std::vector<ScriptItem> items;
  for (const std::string& k : keys) items.push_back({k, 0});
  return items;
}

// A headless host that notes the prompt rows (columns 60 to 79) at every
// pause: what a one-key question echoes while its answer stands.
class PauseWatchingHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  void pause(double seconds) override {
    std::string rows;
    for (const int row : {22, 23}) {
      for (int col = 60; col < 80; ++col) rows += static_cast<char>(platform::headless::cellCode(*screen(), row, col));
      rows += '|';
    }
    seen.push_back(rows);
    HeadlessHost::pause(seconds);
  }
  std::vector<std::string> seen;
};

// An English session with a start point and `count` series inductors, the
// prompt area showing a line of its own, and `keys` to be typed.
struct EditorRun {
  EditorRun(const std::vector<std::string>& keys, double count) : host(script(keys), "", 60), app(host) {
    shell::installCatalogue(app.msg, "E");
    app.shell.entryColLimit = 79;
    ui::drawFrame(app.screen);
    app.net.nodeTable(0, model::kDrawnFlag) = 1;
    app.net.selectedElement = model::kNoSelection;
    for (int k = 1; k <= model::kMaxElements; ++k) {
      app.net.elemTable(k, model::kKindCode) = model::kKindL;
      app.net.elemTable(k, model::kMainValue) = k;
      app.net.elemTable(k, model::kConnCode) = model::kConnSeries;
    }
    app.net.elementCount = count;
    ui::printAt(app.screen, 22, 60, "R=+5.00E+01 startup");
  }

  std::vector<uint8_t> promptArea() const {
    std::vector<uint8_t> pixels;
    for (int y = 294; y <= 322; ++y)
      for (int x = 472; x <= 639; ++x) pixels.push_back(app.screen.at(x, y));
    return pixels;
  }

  PauseWatchingHost host;
  App app;
};

const std::vector<std::string> kSeriesC = {"C", "1", "\r", "S"};

TEST(ElementEditor, ThePromptAreaIsPutBackOnlyOnceTheChainHasAnElement) {
  for (const double count : {0.0, 1.0, 7.0}) {
    EditorRun run(kSeriesC, count);
    const std::vector<uint8_t> before = run.promptArea();
    editElement(run.app);
    EXPECT_EQ(run.app.net.elementCount, count + 1);
    EXPECT_EQ(run.app.net.promptRestore, count >= 1 ? 1 : 0) << count;
    EXPECT_EQ(run.promptArea() == before, count >= 1) << count;
  }
}

TEST(ElementEditor, ASelectionOutsideTheChainAppends) {
  for (const double selected : {0.0, -1.0, 4.0, 2.5, kNaN, 9.0}) {
    EditorRun run(kSeriesC, 3);
    run.app.net.selectedElement = selected;
    editElement(run.app);
    EXPECT_EQ(run.app.net.elementCount, 4) << selected;
    EXPECT_EQ(kindCode(run.app.net, 4), model::kKindC) << selected;
    for (int k : {0, 1, 2, 3}) EXPECT_NE(kindCode(run.app.net, k), model::kKindC) << selected << " row " << k;
    EXPECT_EQ(run.app.net.selectedElement, model::kNoSelection);
    EXPECT_EQ(run.app.net.evalFirst, 4);
  }
}

TEST(ElementEditor, ACountWithNoRoomLeftIsRefusedUnlessAnElementIsSelected) {
  for (const double count : {8.0, 9.0, -1.0, 2.5, kNaN}) {
    EditorRun run(kSeriesC, count);
    const std::vector<uint8_t> before = run.promptArea();
    editElement(run.app);
    EXPECT_EQ(run.host.beeps(), 1) << count;
    EXPECT_FALSE(run.host.scriptUsedUp()) << count;
    EXPECT_EQ(run.promptArea(), before) << count;
  }
  EditorRun full(kSeriesC, 8);
  full.app.net.selectedElement = 8;
  editElement(full.app);
  EXPECT_EQ(full.host.beeps(), 0);
  EXPECT_EQ(kindCode(full.app.net, 8), model::kKindC);
  EXPECT_EQ(full.app.net.evalFirst, 8);
  EXPECT_EQ(full.app.net.evalLast, 8);
}

TEST(ElementEditor, FunctionKeysTypedDuringTheDialogWaitTillItEnds) {
  EditorRun run({"L", platform::keys::functionKey(5), "2", "\r", platform::keys::functionKey(6), "P"}, 0);
  run.app.shell.functionKeys.armed = true;
  editElement(run.app);
  EXPECT_EQ(run.app.net.elementCount, 1);
  EXPECT_EQ(mainValue(run.app.net, 1), 2);
  EXPECT_EQ(connCode(run.app.net, 1), model::kConnParallel);
  EXPECT_TRUE(run.app.shell.functionKeys.pending[4]);
  EXPECT_TRUE(run.app.shell.functionKeys.pending[5]);
}

TEST(ElementEditor, EveryOneKeyAnswerStaysOnScreenForASecond) {
  struct Case {
    std::vector<std::string> keys;
    int oneKeyAnswers;
  };
  const std::vector<Case> cases = {
      {kSeriesC, 2},
      {{"Z", "1", "\r", "\r", "x", "\r", "S"}, 3},
      {{"T", "1", "\r", "5", "\r", ".", "7", "\r", "\r", "5", "1"}, 3},
      {{"t"}, 1},
  };
  for (const Case& c : cases) {
    EditorRun run(c.keys, 0);
    editElement(run.app);
    EXPECT_GE(run.host.now(), c.oneKeyAnswers) << c.keys[0];
    EXPECT_LT(run.host.now(), c.oneKeyAnswers + 0.5) << c.keys[0];
  }
}

// The kind, the connection and the line-digit questions echo a blank for a
// key without a printable character, as for a space; the refusal is the same.
TEST(ElementEditor, OneKeyQuestionsEchoABlankForControlKeys) {
  struct Question {
    std::vector<std::string> before;
    std::size_t echo;  // which pause shows the answer
  };
  const std::vector<Question> questions = {
      {{}, 0},                                                    // kind
      {{"L", "1", "\r"}, 1},                                      // connection
      {{"T", "1", "\r", "5", "\r", ".", "7", "\r", "\r"}, 1},   // line digit
  };
  const auto echoAfter = [](const Question& q, const std::string& key) {
    std::vector<std::string> keys = q.before;
    keys.push_back(key);
    EditorRun run(keys, 0);
    try {
      editElement(run.app);
    } catch (const platform::HostEnded&) {
    }
    return std::pair{run.host.seen.size() > q.echo ? run.host.seen[q.echo] : std::string("none"), run.host.beeps()};
  };
  for (const Question& q : questions) {
    const auto spaced = echoAfter(q, " ");
    for (const std::string& key : std::vector<std::string>{"\r", "\x1b", "\b", "\t", platform::keys::extended(75),
                                                           platform::keys::extended(72)}) {
      const auto got = echoAfter(q, key);
      EXPECT_EQ(got, spaced) << q.before.size() << " " << static_cast<int>(key.back());
    }
  }
}

}  // namespace
}  // namespace editor
