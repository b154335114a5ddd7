// The help page and the "?" key.
#include "shell/help_screen.h"

#include <array>
#include <string>

#include "state/app.h"
#include "ui/chart_bands.h"
#include "ui/keyboard.h"
#include "ui/text_output.h"

namespace shell {

namespace {

// Draws the help page and the key legend of the element panel from tables of text positions. The
// "?" key saves the chart area, prints the page over it, waits for a key and puts the chart back,
// while the page function alone only draws and leaves saving to its caller. Everything is printed
// in the current text colour, so each function sets its colours as it goes and ends on colour 15.
struct HelpLine {
  int row;
  int col;
  const char* text;
};

constexpr int kHelpLines = 19;  // the key lines of rows 5 to 23

// The key lines of each language. The single quotes in the circle line are
// part of the text.
constexpr std::array<HelpLine, kHelpLines> kItalianLines = {{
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
}};

// Same size and rows as the Italian table, so one loop serves both. Columns differ from line to
// line to keep the arrows roughly aligned.
constexpr std::array<HelpLine, kHelpLines> kEnglishLines = {{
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
}};

// Palette entry 7 shows the key lines in a pale cyan (red at two thirds,
// green and blue at full intensity). The change is kept for the whole run.
constexpr int kKeyLineColour = 7;
// In the EGA's six-bit colours 31 is 1 + 2 + 4 + 8 + 16: both bits of blue and green, but only the
// stronger one of red.
constexpr uint8_t kPaleCyan = 31;

}  // namespace

void showHelpPage(App& app) {
  app.screen.setTextColour(15);
  ui::printAt(app.screen, 2, 16, "VELMORA");
  ui::printAt(app.screen, 3, 16, "      ver. 1.3 AUG. 1993");
  app.screen.setPalette(kKeyLineColour, kPaleCyan);
  app.screen.setTextColour(kKeyLineColour);
  const auto& lines = app.shell.language == "I" ? kItalianLines : kEnglishLines;
  for (const HelpLine& line : lines) ui::printAt(app.screen, line.row, line.col, line.text);
  app.screen.setTextColour(15);
}

void helpKey(App& app) {
  ui::saveChartBands(app);
  showHelpPage(app);
  ui::printAt(app.screen, 24, 15, app.msg.msgPressKeyExit);
  ui::waitKey(app);
  ui::restoreChartBands(app);
}

}  // namespace shell
