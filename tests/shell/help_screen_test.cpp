// The help page of both languages, the "?" key over a drawn chart, the
// chart-area bands and the key legend, on a fresh program state.
#include "shell/help_screen.h"
#include "ui/element_panel.h"

#include <gtest/gtest.h>

#include "support/scenario.h"

#include <string>
#include <vector>

#include "platform/headless/captures.h"
#include "platform/headless/headless_host.h"
#include "platform/key_script.h"
#include "shell/function_keys.h"
#include "state/app.h"
#include "state/catalogue.h"
#include "ui/chart_area.h"
#include "ui/chart_bands.h"

namespace shell {
namespace {

// The one colour of the set pixels of a cell; 0 for an empty cell, -1 for a
// cell of several colours.
int cellColour(const App& app, int row, int col) {
  // Cells are 8 by 14 pixels and counted from 1: row 2, column 16 covers x 120 to 127 and y 14 to
  // 27.
  int colour = 0;
  for (int y = (row - 1) * 14; y < row * 14; ++y)
    for (int x = (col - 1) * 8; x < col * 8; ++x) {
      const int p = app.screen.at(x, y);
      // Pixels of 0 are skipped, so a character on an empty background gives the colour of its
      // strokes.
      if (p == 0) continue;
      if (colour != 0 && p != colour) return -1;
      colour = p;
    }
  return colour;
}

std::vector<uint8_t> screenPixels(const App& app) {
  const uint8_t* p = app.screen.pixels();
  // Copies the pixels, so that later drawing does not change a picture taken for comparison.
  return {p, p + platform::kScreenWidth * platform::kScreenHeight};
}

// A pattern of every colour over the whole chart area, frame corners included.
void drawChartPattern(App& app) {
  // One pixel in five is toggled, in the colours 1 to 15: at (1, 1) the sum 10 divides by 5 and
  // the colour is 2 % 15 + 1 = 3. The limits 348 and 470 are included.
  for (int y = 0; y <= 348; ++y)
    for (int x = 0; x <= 470; ++x)
      if ((x * 7 + y * 3) % 5 == 0) app.screen.toggleXor(x, y, (x + y) % 15 + 1);
}

class HelpScreen : public ::testing::Test {
 protected:
  explicit HelpScreen(const std::string& keys = "")
      : host(platform::parseKeyScript(keys).items, "", 60), app(host) {}

  // Sets the language code and the installed texts together, so that the two cannot disagree.
  void useLanguage(const std::string& language) {
    app.shell.language = language;
    installCatalogue(app.msg, language);
  }

  // Must stay declared before app: members are built in this order, and app is given the host when
  // it is built.
  platform::headless::HeadlessHost host;
  App app;
};

// A line of the help page: the cell where its text starts, counted from 1, and the exact text with
// any blanks at its end.
struct PageLine {
  int row;
  int col;
  std::string text;
};

const std::vector<PageLine> kItalianPage = {
    {5, 2, "tasti del cursore->  movimentazione del cursore "},
    {6, 2, "<F1><F2><F3><F4>  ->  attivazione diagrammi"},
    {7, 8, "<F5>      ->  impostazione di fo"},
    {8, 8, "<F6>      ->  lettura parametri all'elemento *"},
    {9, 8, "<F7>      ->  cambia il passo della regolazione"},
    {10, 8, "<F8>      ->  aggiunta o edit di un elemento"},
    {11, 8, "<F9>      ->  imposta l'imp. da adattare al curs."},
    {12, 5, "<F10>/<^>    ->  simulazione MonteCarlo / cancella"},
    {13, 6, "<P>/<O>     ->  selezione modi del display"},
    {14, 8, "<T>       ->  'centro e ''raggio di un cerchio"},
    {15, 6, "<t>/<I>     ->  cancella cerchio / imposta Zstart"},
    {16, 4, "<W>/<=>/<#>   ->  stampa del video / schema / autoreg"},
    {17, 6, "<Y>/<$>     ->  marca il punto / calcolatrice"},
    {18, 6, "<!>/<^>     ->  sweep in frequenza (o tasti + -)"},
    {19, 6, "<U>/</>     ->  mostra param. elemento / no autoreg *"},
    {20, 6, "<ctrl-P>    ->  numero di punti per arco"},
    {21, 5, "<ctrl-S/R>   ->  salva e carica la rete dal disco"},
    {22, 3, "Key/shift-Key  ->  regolazione parametri degli elementi"},
    {23, 10, "premere  q  per finire o  r  per nuovi dati"},
};

// The columns differ from the Italian page as well as the words: the last line starts at column 14
// instead of 10, and <#> stands in row 17 instead of 16.
const std::vector<PageLine> kEnglishPage = {
    {5, 6, "arrow keys   ->  cursor movements"},
    {6, 2, "<F1><F2><F3><F4>  ->  diagrams switches"},
    {7, 8, "<F5>      ->  selection of fo"},
    {8, 8, "<F6>      ->  selection of the element *"},
    {9, 8, "<F7>      ->  change tuning step "},
    {10, 8, "<F8>      ->  add or edit an element"},
    {11, 8, "<F9>      ->  set the start impedance at cursor"},
    {12, 5, "<F10>/<^>    ->  MonteCarlo simulation / erase"},
    {13, 6, "<P>/<O>     ->  display modes selection"},
    {14, 8, "<T>       ->  'center and ''radius of a circle"},
    {15, 6, "<t>/<I>     ->  delete last circle / set Z-start"},
    {16, 6, "<W>/<=>     ->  screen hardcopy / schematic"},
    {17, 4, "<Y>/<$>/<#>   ->  mark a point / calculator /autotuning"},
    {18, 6, "<!>/<^>     ->  frequency sweep (also keys + -)"},
    {19, 6, "<U>/</>     ->  element * parameters / no autotune *"},
    {20, 6, "<ctrl-P>    ->  set number of points per arc"},
    {21, 5, "<ctrl-S/R>   ->  save and load net"},
    {22, 3, "Key/shift-Key  ->  tuning of the parameters"},
    {23, 14, "press <q> to quit or <r> to restart"},
};

TEST_F(HelpScreen, PageOfEachLanguageAtItsRowsAndColumns) {
  for (const auto& [language, page] : {std::pair{"I", &kItalianPage}, std::pair{"E", &kEnglishPage}}) {
    SCOPED_TRACE(language);
    // The page does not clear the screen itself, so without this the Italian texts would still be
    // there under the English ones.
    app.screen.modeReset();
    // Gives palette entry 7 a known other value, so that the 31 found below must come from
    // showHelpPage.
    app.screen.setPalette(7, 7);
    useLanguage(language);
    showHelpPage(app);
    EXPECT_EQ(testing_support::screenCells(app.screen, 2, 15, 9), " VELMORA ");
    EXPECT_EQ(testing_support::screenCells(app.screen, 3, 15, 26), "       ver. 1.3 AUG. 1993 ");
    // Column 16 is the "V", as the title starts with a blank at 15. In row 3 seven blanks put the
    // "v" at column 22.
    EXPECT_EQ(cellColour(app, 2, 16), 15);
    EXPECT_EQ(cellColour(app, 3, 22), 15);
    for (const PageLine& line : *page) {
      SCOPED_TRACE(line.row);
      // The cells on both sides stay empty: the text starts at its column.
      EXPECT_EQ(testing_support::screenCells(app.screen, line.row, line.col - 1, static_cast<int>(line.text.size()) + 2),
                " " + line.text + " ");
      EXPECT_EQ(cellColour(app, line.row, line.col + 1), 7);
    }
    EXPECT_EQ(app.screen.palette()[7], 31);
    EXPECT_EQ(app.screen.textColour(), 15);
    // The exit line in row 24 is not part of the page; it appears only when helpKey waits for a
    // key.
    EXPECT_EQ(testing_support::screenCells(app.screen, 24, 1, 80), std::string(80, ' '));
  }
}

TEST_F(HelpScreen, PageIsPrintedOverWhatIsThere) {
  useLanguage("E");
  // With every pixel at 9, a cell that the page leaves alone reads 9.
  app.screen.fillBox(0, 0, 639, 349, 9);
  showHelpPage(app);
  EXPECT_EQ(cellColour(app, 4, 10), 9);   // the empty row between title and keys
  EXPECT_EQ(cellColour(app, 5, 40), 9);   // beyond the end of a key line
  // A single colour here also shows that the character's background was overwritten: any pixel of
  // 9 left in the cell would give -1.
  EXPECT_EQ(cellColour(app, 5, 6), 7);
}

TEST_F(HelpScreen, BandsPutTheWholeChartAreaBack) {
  ui::drawFrame(app.screen);
  drawChartPattern(app);
  const std::vector<uint8_t> before = screenPixels(app);
  ui::saveChartBands(app);
  EXPECT_FALSE(app.screen.viewportRelative());
  app.screen.fillBox(0, 0, 470, 348, 6);
  ui::restoreChartBands(app);
  EXPECT_EQ(screenPixels(app), before);
  EXPECT_EQ(app.screen.viewportX1(), 1);
  EXPECT_EQ(app.screen.viewportY1(), 1);
  EXPECT_EQ(app.screen.viewportX2(), 470);
  EXPECT_EQ(app.screen.viewportY2(), 348);
  EXPECT_TRUE(app.screen.viewportRelative());
}

TEST_F(HelpScreen, KeyLegendLabelsStartCursorLineAndSelectionMark) {
  app.net.selectedElement = 3;
  app.screen.setTextColour(12);
  ui::drawKeyLegend(app);
  const std::vector<std::string> labels = {" A-Z", " S-X", " D-C", " F-V", " G-B", " H-N", " J-M", " K-,"};
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(testing_support::screenCells(app.screen, 12 + k, 72, 6), " " + labels[k - 1] + " ");
    EXPECT_EQ(cellColour(app, 12 + k, 75), 15);
  }
  EXPECT_EQ(testing_support::screenCells(app.screen, 21, 59, 18), " start\xAA    cursor\xC4");
  EXPECT_EQ(cellColour(app, 21, 60), 14);
  EXPECT_EQ(cellColour(app, 21, 76), 14);
  EXPECT_EQ(testing_support::screenCells(app.screen, 21, 77, 4), "   *");
  EXPECT_EQ(cellColour(app, 21, 80), 15);
  EXPECT_EQ(app.net.selectedElement, 9);
  EXPECT_EQ(app.screen.textColour(), 15);
}

class HelpKey : public HelpScreen {
 protected:
  explicit HelpKey(const std::string& keys) : HelpScreen(keys) {
    ui::drawFrame(app.screen);
    drawChartPattern(app);
    armFunctionKeys(app);
  }
};

class HelpKeyWithExitKey : public HelpKey {
 protected:
  // The test calls helpKey twice, once per language: "x" ends the first wait and "y" the second,
  // while F7 comes up during the first.
  HelpKeyWithExitKey() : HelpKey("<F7>xy") {}
};

TEST_F(HelpKeyWithExitKey, LeavesTheScreenAsItWasAndTakesOneKey) {
  for (const std::string language : {"I", "E"}) {
    SCOPED_TRACE(language);
    useLanguage(language);
    // Taken anew for each language, just before the call it is compared with.
    const std::vector<uint8_t> before = screenPixels(app);
    helpKey(app);
    EXPECT_EQ(screenPixels(app), before);
    EXPECT_TRUE(app.screen.viewportRelative());
    EXPECT_EQ(app.screen.viewportX1(), 1);
    EXPECT_EQ(app.screen.viewportY2(), 348);
  }
  // F7 during the wait is an event for later, not a key that ends it.
  EXPECT_TRUE(host.scriptUsedUp());
  // The array counts from 0, so F7 is entry 6. It is still pending because helpKey does not serve
  // it.
  EXPECT_TRUE(app.shell.functionKeys.pending[6]);
  EXPECT_EQ(host.beeps(), 0);
}

class HelpKeyWaiting : public HelpKey {
 protected:
  // With an empty script the wait for a key can end only by the host ending the run.
  HelpKeyWaiting() : HelpKey("") {}
};

TEST_F(HelpKeyWaiting, ShowsThePageAndTheExitLineOverTheChart) {
  useLanguage("E");
  // The exception leaves helpKey during its wait, before the chart is put back, so the page is
  // still on the screen for the checks below.
  EXPECT_THROW(helpKey(app), platform::HostEnded);  // no key ever comes
  EXPECT_EQ(testing_support::screenCells(app.screen, 23, 14, 35), "press <q> to quit or <r> to restart");
  EXPECT_EQ(testing_support::screenCells(app.screen, 24, 15, 24), "     press a key to exit");
  // The exit line ends at column 38, so column 40 is beyond it; -1 means that several colours of
  // the pattern remain there.
  EXPECT_EQ(cellColour(app, 24, 40), -1);  // the chart still shows beside the texts
}

}  // namespace
}  // namespace shell
