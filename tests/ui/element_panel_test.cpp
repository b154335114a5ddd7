// The selection mark of the element panel: moving it back to the start/cursor
// line from each element's row, and a selection that names no row.
#include "ui/element_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_host.h"
#include "state/app.h"
#include "support/scenario.h"
#include "ui/text_output.h"

namespace {

class ElementPanel : public ::testing::Test {
 protected:
  ElementPanel() : host({}, "", 60), app(host) {
    for (int row = 12; row <= 21; ++row) ui::printAt(app.screen, row, 77, "ABCD");
  }
  std::string markColumn(int row) const { return testing_support::screenCells(app.screen, row, 77, 4); }

  platform::headless::HeadlessHost host;
  App app;
};

TEST_F(ElementPanel, TheMarkGoesBackToTheCursorLineFromEveryElementRow) {
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    app.net.selectedElement = k;
    ui::markCursorLine(app);
    EXPECT_EQ(markColumn(12 + k), k == 9 ? "ABC*" : "ABC ");
    EXPECT_EQ(markColumn(21), "ABC*");
    EXPECT_EQ(app.net.selectedElement, 9);
    // The line is ended after the mark.
    EXPECT_EQ(app.screen.textRow(), 22);
    EXPECT_EQ(app.screen.textCol(), 1);
    ui::printAt(app.screen, 12 + k, 80, "D");
  }
}

// A selection that names no row of the panel blanks nothing: the heading's last
// character on row 12 and the element rows keep what they show.
TEST_F(ElementPanel, ASelectionThatNamesNoRowBlanksNothing) {
  for (const double selected : {0.0, -3.0, 2.5, 10.0, 13.0}) {
    SCOPED_TRACE(selected);
    app.net.selectedElement = selected;
    ui::markCursorLine(app);
    for (int row = 12; row <= 20; ++row) EXPECT_EQ(markColumn(row), "ABCD") << row;
    EXPECT_EQ(markColumn(21), "ABC*");
    ui::printAt(app.screen, 21, 80, "D");
  }
}

}  // namespace
