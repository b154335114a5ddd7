// The "$" calculator in a session: what it shows, its keys, its error
// banner, and the chart it gives back.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "scenarios/tuning_session.h"
#include "shell/state_json.h"
#include "state/register_values.h"
#include "support/golden.h"
#include "support/scenario.h"

namespace {

using namespace testing_support;

const std::string kItalian50at145 = "ix50<Enter>145<Enter>";
const std::string kBannerEnglish = "        *******        E R R O R       *******        ";
const std::string kBannerItalian = "        *******       E R R O R E       *******        ";

// A session in English with the calculator opened and `keys` typed into it.
std::unique_ptr<shell::HeadlessRun> calculator(const std::string& keys) {
  return runKeys(kEnglish50at145 + "$" + keys);
}

int beepsOfSessionStart() { return runKeys(kEnglish50at145)->host.beeps(); }

// The colours of the four underlines, at their left ends.
std::vector<int> underlineColours(const platform::Screen& s) {
  return {s.at(18, 142), s.at(258, 142), s.at(18, 170), s.at(258, 170)};
}

std::vector<int> onlySelected(int field) {
  std::vector<int> colours(4, 0);
  colours[field] = 12;
  return colours;
}

TEST(CalculatorScreen, FirstOpeningShowsZerosThePlusAndFieldZero) {
  const auto run = calculator("");
  for (const int row : {10, 12, 14}) {
    EXPECT_EQ(screenCells(*run, row, 3, 55), " 0 " + std::string(27, ' ') + " 0 " + std::string(21, ' ') + "i")
        << row;
  }
  EXPECT_EQ(screenCells(*run, 16, 3, 55), " 0 " + std::string(23, ' ') + "m" + std::string(27, ' ') + "f");
  EXPECT_EQ(screenCells(*run, 11, 28, 3), " + ");
  EXPECT_EQ(screenCells(*run, 13, 29, 1), "=");
  EXPECT_EQ(screenCells(*run, 15, 29, 1), "=");
  const platform::Screen& s = run->app.screen;
  EXPECT_EQ(underlineColours(s), onlySelected(0));
  EXPECT_EQ(s.at(202, 142), 12);
  EXPECT_EQ(s.at(203, 142), 0);
  EXPECT_EQ(run->host.beeps(), beepsOfSessionStart());
  // Every register once in the state JSON, under its own name.
  const std::string json = shell::stateJson(run->app);
  for (const char* entry : {"\"firstTermA\":0", "\"firstTermB\":0", "\"secondTermA\":0", "\"secondTermB\":0",
                            "\"firstTermMode\":0", "\"secondTermMode\":0", "\"calcOperator\":\"+\"",
                            "\"calcField\":0", "\"resultRe\":0", "\"resultIm\":0"}) {
    const size_t at = json.find(entry);
    EXPECT_NE(at, std::string::npos) << entry;
    EXPECT_EQ(json.find(std::string(entry).substr(0, std::string(entry).find(':')), at + 1), std::string::npos) << entry;
  }
}

TEST(CalculatorScreen, OpeningShowsTheRegistersAsTheyAre) {
  // As a net file leaves them: a polar second term, a result from before.
  const auto loaded = runKeys(kEnglish50at145 + "$", "", {}, [](App& app) {
    app.calc = {1.5, -2, 2, 90, 0, 1, "*", 3, 7, 7};
  });
  EXPECT_EQ(screenCells(*loaded, 10, 3, 55), " 1.5 " + std::string(25, ' ') + "-2 " + std::string(21, ' ') + "i");
  EXPECT_EQ(screenCells(*loaded, 12, 3, 55), " 2 " + std::string(27, ' ') + " 90 " + std::string(20, ' ') + "f");
  EXPECT_EQ(screenCells(*loaded, 11, 28, 3), " * ");
  EXPECT_EQ(screenCells(*loaded, 14, 3, 55), " 4 " + std::string(27, ' ') + " 3 " + std::string(21, ' ') + "i");
  EXPECT_EQ(loaded->app.calc.calcField, 0);

  // A mode other than 0 and 1 shows no letter; an unknown operator shows
  // nothing and leaves the result as it was.
  const auto odd = runKeys(kEnglish50at145 + "$", "", {}, [](App& app) {
    app.calc = {1, 2, 3, 4, 2, 0, "x", 0, 5, -6};
  });
  EXPECT_EQ(screenCells(*odd, 10, 57, 1), " ");
  EXPECT_EQ(screenCells(*odd, 11, 28, 3), "   ");
  EXPECT_EQ(screenCells(*odd, 14, 3, 55), " 5 " + std::string(27, ' ') + "-6 " + std::string(21, ' ') + "i");
  EXPECT_EQ(odd->app.calc.resultRe, 5);
}

TEST(CalculatorGolden, BoxOfTheFirstOpening) {
  const auto run = calculator("");
  EXPECT_EQ(compareWithGolden(run->app.screen, 7, 117, 463, 232, "calculator_box.png"), "");
}

TEST(CalculatorScreen, HelpTextsOfEachLanguageAtTheirPlaces) {
  struct Place {
    int row, col;
    std::string text;
  };
  const auto english = calculator("");
  for (const Place& p : {Place{3, 18, "COMPLEX NUMBERS CALCULATOR"}, Place{8, 10, "enter  -> enable the selected field"},
                         Place{22, 12, "\\    -> select the field vertically"},
                         Place{24, 10, "space  -> select the field sequentially"}})
    EXPECT_EQ(screenCells(*english, p.row, p.col, static_cast<int>(p.text.size())), p.text);
  const auto italian = runKeys(kItalian50at145 + "$");
  for (const Place& p : {Place{3, 16, "CALCOLATRICE A NUMERI COMPLESSI"},
                         Place{7, 12, "L    -> risultato = LN(primo termine)"},
                         Place{23, 11, "tab   -> seleziona campo orizzontale"},
                         Place{24, 10, "spazio -> seleziona campo a rotazione"}})
    EXPECT_EQ(screenCells(*italian, p.row, p.col, static_cast<int>(p.text.size())), p.text);
}

TEST(CalculatorScreen, SpaceTabAndBackslashMoveTheUnderline) {
  struct Case {
    const char* keys;
    int field;
  };
  for (const Case& c : {Case{" ", 1}, Case{"  ", 2}, Case{"   ", 3}, Case{"    ", 0}, Case{"<Tab>", 1},
                        Case{"  <Tab>", 3}, Case{"   <Tab>", 2}, Case{"\\", 2}, Case{" \\", 3},
                        Case{" \\\\", 1}, Case{"n<Up>x", 0}}) {
    const auto run = calculator(c.keys);
    EXPECT_EQ(run->app.calc.calcField, c.field) << c.keys;
    EXPECT_EQ(underlineColours(run->app.screen), onlySelected(c.field)) << c.keys;
  }
  // Each opening starts on field 0 again.
  EXPECT_EQ(calculator("  $$")->app.calc.calcField, 0);
}

TEST(CalculatorScreen, EnterTypesIntoTheSelectedField) {
  const auto typed = calculator(" <Enter>12.5<Enter>");
  EXPECT_EQ(typed->app.calc.firstTermB, 12.5);
  EXPECT_EQ(screenCells(*typed, 10, 33, 24), " 12.5" + std::string(19, ' '));  // as typed
  EXPECT_EQ(screenCells(*typed, 14, 33, 6), " 12.5 ");
  EXPECT_EQ(screenCells(*typed, 16, 3, 6), " 12.5 ");
  EXPECT_EQ(screenCells(*typed, 16, 33, 4), " 90 ");

  // Enter with nothing typed stores 0, and the field stays blank.
  const auto emptied = calculator(" <Enter>5<Enter><Enter><Enter>");
  EXPECT_EQ(emptied->app.calc.firstTermB, 0);
  EXPECT_EQ(screenCells(*emptied, 10, 33, 24), std::string(24, ' '));
  EXPECT_EQ(screenCells(*emptied, 14, 33, 3), " 0 ");

  // A number too large for a double is refused with a beep and asked for again.
  const auto tooLarge = calculator("<Enter>1e999<Enter>5<Enter>");
  EXPECT_EQ(tooLarge->app.calc.firstTermA, 5);
  EXPECT_EQ(tooLarge->app.calc.resultRe, 5);
  EXPECT_EQ(tooLarge->host.beeps(), beepsOfSessionStart() + 1);

  // The field takes 18 characters; the entry limit is the usual one again
  // once the calculator is closed.
  const auto longEntry = calculator("  <Enter>12345678901234567890<Enter>$");
  EXPECT_EQ(longEntry->app.calc.secondTermA, 123456789012345678.0);
  EXPECT_EQ(longEntry->app.shell.entryColLimit, 79);
}

TEST(CalculatorScreen, ModeKeysReadTheSameNumbersInTheOtherForm) {
  const auto polar = calculator("<Enter>2<Enter> <Enter>90<Enter><gt>");
  EXPECT_EQ(polar->app.calc.firstTermMode, 1);
  EXPECT_EQ(screenCells(*polar, 10, 57, 1), "f");
  EXPECT_EQ(screenCells(*polar, 14, 3, 54), " 1.224646799147353E-016" + std::string(7, ' ') + " 2 " + std::string(21, ' '));
  const auto twice = calculator("<Enter>2<Enter> <Enter>90<Enter><gt><gt><lt><lt>");
  EXPECT_EQ(twice->app.calc.firstTermMode, 0);
  EXPECT_EQ(twice->app.calc.secondTermMode, 0);
  EXPECT_EQ(twice->app.calc.firstTermA, 2);
  EXPECT_EQ(twice->app.calc.firstTermB, 90);
  EXPECT_EQ(screenCells(*twice, 10, 57, 1), "i");
  EXPECT_EQ(screenCells(*twice, 12, 57, 1), "i");
}

TEST(CalculatorScreen, CopyBackTakesTheResultInRectangularForm) {
  const std::string polarTerm = "<Enter>2<Enter> <Enter>90<Enter><gt>";
  EXPECT_EQ(calculator(polarTerm + "n")->app.calc.firstTermMode, 1);  // lower case does nothing
  const auto first = calculator(polarTerm + "N");
  const calculator::CalculatorState& c = first->app.calc;
  EXPECT_EQ(c.firstTermMode, 0);
  EXPECT_EQ(c.firstTermA, c.resultRe);
  EXPECT_EQ(c.firstTermB, 2);
  EXPECT_EQ(screenCells(*first, 10, 3, 55),
            " 1.224646799147353E-016" + std::string(7, ' ') + " 2 " + std::string(21, ' ') + "i");
  EXPECT_NE(shell::stateJson(first->app).find("\"firstTermB\":2,"), std::string::npos);

  // "D" into a polar second term: (2j) + (2j) copied back, then 2j + 4j.
  const auto second = calculator(polarTerm + "<lt>D");
  EXPECT_EQ(second->app.calc.secondTermMode, 0);
  EXPECT_EQ(second->app.calc.secondTermB, 2);
  EXPECT_EQ(second->app.calc.resultIm, 4);
  EXPECT_EQ(screenCells(*second, 12, 57, 1), "i");
  EXPECT_EQ(screenCells(*second, 14, 33, 3), " 4 ");
}

TEST(CalculatorScreen, ZeroDivisorShowsTheBannerAndKeepsThePreviousResult) {
  const std::string threeFour = "<Enter>3<Enter> <Enter>4<Enter>";
  const auto run = calculator(threeFour + "/");
  EXPECT_EQ(screenCells(*run, 11, 28, 3), " / ");
  EXPECT_EQ(screenCells(*run, 14, 3, 54), kBannerEnglish);
  EXPECT_EQ(screenCells(*run, 16, 3, 54), kBannerEnglish);
  EXPECT_EQ(run->app.calc.resultRe, 3);
  EXPECT_EQ(run->app.calc.resultIm, 4);
  EXPECT_EQ(run->host.beeps(), beepsOfSessionStart() + 1);

  // "N" copies the result from before the banner, then divides again.
  const auto copied = calculator(threeFour + "/N");
  EXPECT_EQ(copied->app.calc.firstTermA, 3);
  EXPECT_EQ(copied->app.calc.firstTermB, 4);
  EXPECT_EQ(copied->host.beeps(), beepsOfSessionStart() + 2);
  // The next computation that succeeds replaces the banner.
  const auto recovered = calculator(threeFour + "/+");
  EXPECT_EQ(screenCells(*recovered, 14, 3, 3), " 3 ");
  EXPECT_EQ(screenCells(*recovered, 16, 33, 19), " 53.13010235415598 ");

  const auto logOfZero = runKeys(kItalian50at145 + "$L");
  EXPECT_EQ(screenCells(*logOfZero, 14, 3, 55), kBannerItalian);
  EXPECT_EQ(logOfZero->host.beeps(), beepsOfSessionStart() + 1);
}

TEST(CalculatorScreen, AnOverflowIsAFaultWithTwoBeepsAndAPause) {
  const std::string large = "<Enter>1000<Enter>";
  const auto plain = calculator(large + "+");
  const auto fault = calculator(large + "E");
  EXPECT_EQ(screenCells(*fault, 14, 3, 54), kBannerEnglish);
  EXPECT_EQ(screenCells(*fault, 16, 3, 54), kBannerEnglish);
  EXPECT_EQ(fault->app.calc.resultRe, 1000);  // the result of "+" before it
  EXPECT_EQ(fault->app.calc.resultIm, 0);
  EXPECT_EQ(fault->host.beeps(), beepsOfSessionStart() + 2);
  EXPECT_NEAR(fault->host.now() - plain->host.now(), 1, 0.05);
  // The key loop goes on.
  const auto after = calculator(large + "E*");
  EXPECT_EQ(screenCells(*after, 14, 3, 3), " 0 ");

  // A result as large as 1E200 + j1E200 is no overflow: its magnitude is
  // shown, although its square is too large for a double.
  const auto huge = calculator("<Enter>1E200<Enter> <Enter>1E200<Enter>");
  EXPECT_EQ(screenCells(*huge, 14, 3, 54), " 1E+200" + std::string(23, ' ') + " 1E+200" + std::string(17, ' '));
  EXPECT_EQ(screenCells(*huge, 16, 3, 54), " 1.414213562373095E+200   m    45" + std::string(21, ' '));
  EXPECT_EQ(huge->host.beeps(), beepsOfSessionStart());
}

std::vector<std::pair<std::string, double>> numberRegistersOf(const App& app) {
  std::vector<std::pair<std::string, double>> out;
  for (const auto& [name, value] : calculator::numberRegisters(app.calc)) out.emplace_back(name, value);
  return out;
}

struct LimitCase {
  const char* terms;  // typed under "L", which reads the first term only
  const char* op;     // the step that computes the case
  const char* row14;  // the result shown, or "" for an overflow
  const char* row16;
};

// Each operator just inside and just beyond the largest double. A result is
// shown whatever its squares on the way; an overflow shows the banner with
// two beeps and leaves every register as it was, so that "N" and "D" copy
// the result shown last.
TEST(CalculatorScreen, ResultsUpToTheLargestDoubleAreShownAndOverflowsChangeNoRegister) {
  const LimitCase cases[] = {
      {"<Enter>1<Enter>L  <Enter>1e-200<Enter>", "/", " 1E+200                        0 ", " 1E+200                   m    0 "},
      {"<Enter>1<Enter>L  <Enter>5.5e-309<Enter>", "/", "", ""},
      {"<Enter>1e308<Enter>L  <Enter>7e307<Enter>", "+", " 1.7E+308                      0 ", " 1.7E+308                 m    0 "},
      {"<Enter>1e308<Enter>L  <Enter>8e307<Enter>", "+", "", ""},
      {"<Enter>-1e308<Enter>L  <Enter>7e307<Enter>", "-", "-1.7E+308                      0 ", " 1.7E+308                 m    180 "},
      {"<Enter>-1e308<Enter>L  <Enter>8e307<Enter>", "-", "", ""},
      {"<Enter>1e154<Enter>L  <Enter>1e154<Enter>", "*", " 1E+308                        0 ", " 1E+308                   m    0 "},
      {"<Enter>1e200<Enter>L  <Enter>1e200<Enter>", "*", "", ""},
      {"<Enter>1.2e308<Enter>L   <Enter>1.2e308<Enter>", "+", " 1.2E+308                      1.2E+308 ",
       " 1.697056274847714E+308   m    45 "},
      {"<Enter>1.3e308<Enter>L   <Enter>1.3e308<Enter>", "+", "", ""},  // the magnitude overflows
      {"<Enter>709.78<Enter>*", "E", " 1.792822794394516E+308        0 ", " 1.792822794394516E+308   m    0 "},
      {"<Enter>709.79<Enter>*", "E", "", ""},
      {"<Enter>1e200<Enter>*", "L", " 460.5170185988092             0 ", " 460.5170185988092        m    0 "},
      {"<Enter>1<Enter> <Enter>-1e-20<Enter>*", "L", " 0                             0 ", " 0                        m   "},
  };
  for (const LimitCase& c : cases) {
    const std::string label = std::string(c.terms) + c.op;
    const auto before = calculator(c.terms);
    const auto run = calculator(c.terms + std::string(c.op));
    EXPECT_EQ(run->app.calc.calcOperator, c.op) << label;
    if (*c.row14 != '\0') {
      EXPECT_EQ(screenCells(*run, 14, 3, static_cast<int>(std::string(c.row14).size())), c.row14) << label;
      EXPECT_EQ(screenCells(*run, 16, 3, static_cast<int>(std::string(c.row16).size())), c.row16) << label;
      EXPECT_EQ(run->host.beeps(), before->host.beeps()) << label;
      continue;
    }
    EXPECT_EQ(before->host.beeps(), beepsOfSessionStart()) << label;  // the step before showed a result
    EXPECT_EQ(screenCells(*run, 14, 3, 54), kBannerEnglish) << label;
    EXPECT_EQ(screenCells(*run, 16, 3, 54), kBannerEnglish) << label;
    EXPECT_EQ(run->host.beeps(), before->host.beeps() + 2) << label;
    EXPECT_EQ(numberRegistersOf(run->app), numberRegistersOf(before->app)) << label;
    // "N" and "D" take the result shown last, by the step before.
    const calculator::CalculatorState& shown = before->app.calc;
    const auto first = calculator(c.terms + std::string(c.op) + "N");
    EXPECT_EQ(first->app.calc.firstTermA, shown.resultRe) << label;
    EXPECT_EQ(first->app.calc.firstTermB, shown.resultIm) << label;
    const auto second = calculator(c.terms + std::string(c.op) + "D");
    EXPECT_EQ(second->app.calc.secondTermA, shown.resultRe) << label;
    EXPECT_EQ(second->app.calc.secondTermB, shown.resultIm) << label;
  }
}

TEST(CalculatorScreen, WPrintsTheCalculatorAndTheUnderlinesStayInPlace) {
  const auto plain = runKeys(kEnglish50at145);
  for (const std::string printer : {"E", "Hx", "HG"}) {
    const auto run = calculator("W" + printer + " ");
    const std::vector<uint8_t>& bytes = run->host.printerBytes();
    const std::string printed(bytes.begin(), bytes.end());
    ASSERT_FALSE(printed.empty()) << printer;
    if (printer == "E") {
      // Band 17 holds screen rows 136..143: row 142 is field 0's underline.
      const std::size_t band17 = printed.find("\x1bZ\x80\x07") + 17 * (4 + 1920 + 2);
      EXPECT_EQ(static_cast<unsigned char>(printed[band17 + 4 + 3 * 100]) & 0x02, 0x02);
    }
    // Space after the printout moves the underline in screen pixels.
    EXPECT_EQ(underlineColours(run->app.screen), onlySelected(1)) << printer;
    EXPECT_EQ(run->app.screen.at(257, 141), 0) << printer;
    EXPECT_EQ(run->app.screen.at(442, 142), 12) << printer;
    EXPECT_EQ(run->app.screen.at(443, 142), 0) << printer;
    const auto closed = calculator("W" + printer + " $");
    EXPECT_EQ(frameOf(closed->app.screen), frameOf(plain->app.screen)) << printer;
  }
}

TEST(CalculatorScreen, TinyNumbersKeepTheirDigitsOnBothRows) {
  struct Case {
    const char* keys;
    const char* row14;  // real part, then the imaginary part from column 33
    const char* row16;  // magnitude, "m", then the angle from column 33
  };
  const std::string tiny = "<Enter>1E-170<Enter>";
  for (const Case& c : {
           Case{"", " 1E-170                        0 ", " 1E-170                   m    0 "},
           Case{"L", "-391.4394658089878             0 ", " 391.4394658089878        m    180 "},
           Case{"  <Enter>1E-170<Enter>/", " 1                             0 ", " 1                        m    0 "},
       }) {
    const auto run = calculator(tiny + c.keys);
    EXPECT_EQ(screenCells(*run, 14, 3, static_cast<int>(std::string(c.row14).size())), c.row14) << c.keys;
    EXPECT_EQ(screenCells(*run, 16, 3, static_cast<int>(std::string(c.row16).size())), c.row16) << c.keys;
    EXPECT_EQ(run->host.beeps(), beepsOfSessionStart()) << c.keys;
  }
}

// Arcs, markers and overlays stand in as a pattern of exclusive-or pixels
// of every colour over the chart area.
void drawOnChart(App& app) {
  for (int y = 1; y <= 348; ++y)
    for (int x = 1; x <= 470; ++x)
      if ((x * 5 + y * 3) % 4 == 0) app.screen.toggleXor(x, y, (x + y) % 15 + 1);
}

TEST(CalculatorScreen, ClosingPutsTheChartBackPixelForPixel) {
  const auto plain = runKeys(kEnglish50at145, "", {}, drawOnChart);
  const auto used = runKeys(kEnglish50at145 + "$<Enter>7<Enter> <Tab>\\<gt>N*L/$", "", {}, drawOnChart);
  EXPECT_EQ(frameOf(used->app.screen), frameOf(plain->app.screen));

  // A function key pressed meanwhile waits for the main loop.
  const auto open = runKeys(kEnglish50at145 + "$<F1>");
  EXPECT_TRUE(open->app.shell.functionKeys.pending[0]);
  const auto overlayOff = runKeys(kEnglish50at145 + "<F1>", "", {}, drawOnChart);
  const auto afterClosing = runKeys(kEnglish50at145 + "$<F1>$", "", {}, drawOnChart);
  EXPECT_EQ(frameOf(afterClosing->app.screen), frameOf(overlayOff->app.screen));
}

TEST(CalculatorScreen, TheChartDrawsOnAfterClosingAsIfItHadNeverOpened) {
  // Arcs with their end marker, three overlays, a Y mark, the cursor and a T
  // circle with its centre dot; after closing, "t" takes the circle away,
  // F2 an overlay and "S" redraws the arcs, all by exclusive-or.
  const std::string drawn = kEnglish50at145 + "<F2><F3><F4>A<Right><Right><wait:0.1>Y<Up><Up><Up><wait:0.1>T" +
                            "<Down><Down><Down><Down><Down><Down><wait:0.1>T";
  const std::string later = "t<F2>S<Left><wait:0.1>";
  const auto network = [](App& app) {
    addElement(app, 'Z', 'S', 100, 0);
    addElement(app, 'L', 'P', 0.1, 0);
  };
  const auto plain = runKeys(drawn + later, "", {}, network);
  const auto used = runKeys(drawn + "$<Enter>3<Enter> <Enter>4<Enter>E<Tab>\\N$" + later, "", {}, network);
  ASSERT_EQ(plain->app.net.nodeTable(0, model::kDrawnFlag), 1);
  EXPECT_EQ(frameOf(used->app.screen), frameOf(plain->app.screen));
  EXPECT_EQ(used->app.chart.circleState, plain->app.chart.circleState);
}

}  // namespace
