// The element line printed on the element panel.
#include "output/element_line.h"

#include <gtest/gtest.h>

#include "support/app_fixture.h"

namespace {

// Fills element 3's table entries directly and checks its printed line: the row is 12 plus the
// element number, the flag picks the main or second value, and the cursor ends at the start of the
// next row.
TEST(ElementLine, PrintsKindValueAndConnectionOnTheElementsRow) {
  testing_support::AppBench bench;
  App& app = bench.app;
  app.net.elemTable(3, model::kKindCode) = model::kKindC;
  app.net.elemTable(3, model::kMainValue) = 43.9;
  app.net.elemTable(3, model::kConnCode) = model::kConnParallel;
  app.net.auxTable(3, model::kAuxValue) = 99.9;
  output::showElementLine(app, 3, false);
  EXPECT_EQ(bench.cells(15, 60, 14), "C +4.39E+01 P ");
  EXPECT_EQ(app.screen.textRow(), 16);
  EXPECT_EQ(app.screen.textCol(), 1);
  output::showElementLine(app, 3, true);
  EXPECT_EQ(bench.cells(15, 60, 14), "C +9.98E+01 P ");
}

}  // namespace
