// The Delete key in a session: the selected element leaves the chain, the
// later ones move up with their exclusions, and the network is drawn as a
// load of the result draws it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/app.h"
#include "support/scenario.h"

namespace {

using testing_support::frameOf;
using testing_support::kEnglish50at145;
using testing_support::runKeys;
using testing_support::screenCells;
using testing_support::setElement;
using testing_support::TempDir;

// Three elements, the first and the third excluded from automatic tuning.
void threeElements(App& app) {
  setElement(app.net, 1, 'L', 0.022, 'S');
  setElement(app.net, 2, 'C', 43.9, 'P');
  setElement(app.net, 3, 'T', 0.3, '0', 75, 0.66, 0.1);
  app.net.elementCount = 3;
}

const std::string kStart = "II25<Enter>X10<Enter><F6>/<F6><F6>/<F6>";

std::vector<double> mainValues(const model::Network& n) {
  std::vector<double> v;
  for (int k = 1; k <= n.elementCount; ++k) v.push_back(model::mainValue(n, k));
  return v;
}

TEST(ElementDelete, RemovesTheSelectedElementAndMovesTheLaterOnesUp) {
  struct Case {
    int selected;
    std::vector<double> left;
    std::vector<int16_t> excluded;  // rows 1..3 after the delete
  };
  for (const Case& c : {Case{1, {43.9, 0.3}, {0, 1, 0}}, Case{2, {0.022, 0.3}, {1, 1, 0}},
                        Case{3, {0.022, 43.9}, {1, 0, 0}}}) {
    SCOPED_TRACE(c.selected);
    TempDir dir;
    std::string keys = kEnglish50at145 + "<wait:0.01>" + kStart;
    for (int i = 0; i < c.selected; ++i) keys += "<F6>";
    const auto run = runKeys(keys + "<wait:0.01><Del><Ctrl-S>1<Enter>", dir.path(), {}, threeElements);
    const model::Network& n = run->app.net;
    EXPECT_EQ(mainValues(n), c.left);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(n.autotuneOff(k, 0), c.excluded[k - 1]) << k;
      EXPECT_EQ(screenCells(*run, 12 + k, 78, 1), c.excluded[k - 1] ? "X" : " ") << k;
    }
    EXPECT_EQ(run->app.shell.autotuneOffCount, c.excluded[0] + c.excluded[1]);
    EXPECT_EQ(n.selectedElement, model::kNoSelection);
    EXPECT_EQ(screenCells(*run, 21, 80, 1), "*");
    EXPECT_EQ(screenCells(*run, 15, 60, 13), std::string(13, ' '));  // the freed row is blank
    EXPECT_EQ(model::kindCode(n, 3), 0);

    // The file saved after the delete loads back as the same network.
    const auto loaded = runKeys(kEnglish50at145 + "<Ctrl-R>1<Enter>", dir.path());
    EXPECT_EQ(loaded->app.net.elemTable.cells(), n.elemTable.cells());
    EXPECT_EQ(loaded->app.net.auxTable.cells(), n.auxTable.cells());
  }
}

TEST(ElementDelete, TheOnlyElementLeavesTheStartAlone) {
  TempDir dir;
  const std::string network = kEnglish50at145 + "II25<Enter>X10<Enter><F8>L0.022<Enter>S";
  const auto run = runKeys(network + "<wait:0.01><F6><wait:0.01><Del><Ctrl-S>1<Enter>", dir.path());
  EXPECT_EQ(run->app.net.elementCount, 0);
  EXPECT_EQ(run->app.net.nodeTable(0, model::kDrawnFlag), 1);
  const auto loaded = runKeys(kEnglish50at145 + "II25<Enter>X10<Enter><Ctrl-R>1<Enter>", dir.path());
  EXPECT_EQ(frameOf(loaded->app.screen), frameOf(run->app.screen));
}

TEST(ElementDelete, WithoutASelectionItBeepsAndChangesNothing) {
  const std::string network = kEnglish50at145 + "II25<Enter>X10<Enter><F8>L0.022<Enter>S";
  const auto plain = runKeys(network);
  const auto run = runKeys(network + "<Del>");
  EXPECT_EQ(run->host.beeps(), plain->host.beeps() + 1);
  EXPECT_EQ(run->app.net.elementCount, 1);
  EXPECT_EQ(frameOf(run->app.screen), frameOf(plain->app.screen));
  EXPECT_EQ(run->app.history.undo.size(), plain->app.history.undo.size());
}

}  // namespace
