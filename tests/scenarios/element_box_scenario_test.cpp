// U in a session: the element box's fields for each kind, the display
// correction on copies, the key that only closes it, and the chart restored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/app.h"
#include "support/scenario.h"

namespace {

using testing_support::frameOf;
using testing_support::setElement;
using testing_support::kEnglish50at145;
using testing_support::screenCells;

void fourElements(App& app) {
  app.net.nodeTable(0, model::kDrawnFlag) = 1;
  setElement(app.net, 1, 'Z', 50, 'S', 25);
  setElement(app.net, 2, 'T', 1.5, '0', 50, 0.66, 0.1);
  setElement(app.net, 3, 'L', 1.23949, 'P', 99);
  setElement(app.net, 4, 'C', 9.9985, 'S', 99);
  app.net.elementCount = 4;
}

// The session with the four elements and `keys` after the reset; the wait
// keeps a leading function key for the main loop.
std::unique_ptr<shell::HeadlessRun> run(const std::string& keys) {
  return testing_support::runKeys(kEnglish50at145 + "<wait:0.01>" + keys, "", {}, fourElements);
}

// Row 23 of the box: the kind from column 2, then the fields at columns 5,
// 16, 27 and 38 ("" where the kind has none: the chart shows through).
struct BoxRow {
  const char* select;
  const char* kind;
  const char* fields[4];
};

TEST(ElementBoxScenario, ShowsTheSelectedElement) {
  for (const BoxRow& c : std::vector<BoxRow>{
           {"<F6>", " Z", {"+5.000E+01", "", "", "+2.500E+01"}},
           {"<F6><F6>", " T", {"+1.500E+00", "+0.100E+00", "+0.660E+00", "+5.000E+01"}},
           {"<F6><F6><F6>", " L", {"+1.240E+00", "", "", ""}},
           {"<F6><F6><F6><F6>", " C", {"+9.999E+00", "", "", ""}},
           {"", "  ", {"+0.000E+00", "", "", ""}},
       }) {
    const auto r = run(std::string(c.select) + "U");
    const auto under = run(c.select);
    EXPECT_EQ(screenCells(*r, 22, 2, 42), "elem   val        \xE0          v        Zt/X") << c.select;
    EXPECT_EQ(screenCells(*r, 23, 2, 2), c.kind) << c.select;
    const int columns[4] = {5, 16, 27, 38};
    for (int i = 0; i < 4; ++i) {
      const std::string field = c.fields[i];
      EXPECT_EQ(screenCells(*r, 23, columns[i], 10), field.empty() ? screenCells(*under, 23, columns[i], 10) : field)
          << c.select << " column " << columns[i];
    }
  }
  const auto r = run("<F6><F6><F6>U");
  EXPECT_EQ(r->app.net.elemTable(3, model::kMainValue), 1.23949) << "the stored value is not corrected";
}

TEST(ElementBoxScenario, AnyKeyOnlyClosesTheBox) {
  const auto plain = run("<F6><F6>");
  for (const char* key : {"x", "W", "A", "U", "<Enter>", "<Up>", "q"}) {
    const auto r = run(std::string("<F6><F6>U") + key);
    EXPECT_EQ(frameOf(r->app.screen), frameOf(plain->app.screen)) << key;
    EXPECT_TRUE(r->host.printerBytes().empty()) << key;
    EXPECT_EQ(r->app.net.elemTable(1, model::kMainValue), 50) << key;
    EXPECT_EQ(r->app.chart.cursorY, plain->app.chart.cursorY) << key;
    EXPECT_FALSE(r->app.shell.quitRequested) << key;
  }
}

TEST(ElementBoxScenario, FunctionKeysWaitUntilItCloses) {
  const auto open = run("U<F1>");
  EXPECT_EQ(screenCells(*open, 22, 2, 4), "elem") << "F1 does not close the box";
  const auto closed = run("U<F1>x");
  EXPECT_EQ(frameOf(closed->app.screen), frameOf(run("<F1>")->app.screen));
}

}  // namespace
