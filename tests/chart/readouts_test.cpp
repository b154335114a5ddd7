// The readouts of a point, their modes, node selection and the refresh at
// f0, called directly on a bare App.
#include "chart/readouts.h"
#include "chart/reference_prompts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "support/app_fixture.h"

namespace {

using testing_support::AppBench;

// An expected piece of one text row, compared from column 60 over exactly text.size() cells;
// whatever stands to the right of it is not checked.
struct RowText {
  int row;
  std::string text;
};

// A cursor position in chart pixels, with just those rows that are telling for that point; rows
// left out of the list are not compared.
struct CursorCase {
  const char* name;
  double x, y;
  std::vector<RowText> rows;
};

// The cases rest on a chart centred at (234, 173) whose unit circle is 232 pixels wide and 172
// high to each side, so Gamma = (x - 234) / 232 + j (173 - y) / 172. The point x = 118 gives Gamma
// = -0.5, hence R = 50 * 0.5 / 1.5 = 16.667 ohm.
TEST(CursorReadout, ShowsTheQuantitiesOfSpecialPoints) {
  const std::vector<CursorCase> cases = {
      {"centre", 234, 173,
       {{3, " R = +5.0000E+01"},
        {4, " X = +0.0000E+00"},
        {5, "|z|= +5.0000E+01"},
        {6, " G = +2.0000E-02"},
        {7, " B = +0.0000E+00"},
        {8, "|r|= +0.0000E+00"},
        {9, "phi=   +0.00"},
        {10, "  Q= +0.0000E+00"},
        {11, "SWR= +1.0000E+00"}}},
      {"positive imaginary axis", 234, 87, {{9, "phi=  +90.00"}}},
      {"negative imaginary axis", 234, 259, {{9, "phi= +270.00"}}},
      {"negative real axis", 118, 173, {{9, "phi= +180.00"}, {3, " R = +1.6667E+01"}, {4, " X = +0.0000E+00"}}},
      // Gamma = -1: R = X = 0, so G and B are replaced and Q = 1.
      {"short circuit", 2, 173,
       {{3, " R = +0.0000E+00"}, {6, " G = +1.0000E+23"}, {7, " B = +0.0000E+00"}, {10, "  Q= +1.0000E+00"}}},
      // Gamma = 1: the resistance stands in for infinity, SWR for mag = 1.
      {"open circuit", 466, 173, {{3, " R = +1.0000E+23"}, {4, " X = +0.0000E+00"}, {11, "SWR= +1.0000E+25"}}},
  };
  for (const CursorCase& c : cases) {
    // A new bench for each case keeps rows and values of the previous point from passing as
    // results of this one.
    AppBench bench;
    bench.app.chart.cursorX = c.x;
    bench.app.chart.cursorY = c.y;
    chart::cursorReadout(bench.app);
    for (const RowText& r : c.rows)
      EXPECT_EQ(bench.cells(r.row, 60, static_cast<int>(r.text.size())), r.text) << c.name << ", row " << r.row;
  }
}

// Printed with two decimals, 89.9999 would look like 90.00, so the stored phi is compared here
// without any tolerance. The cursor's x stays at the bench's default, the centre column, which
// makes the real part of Gamma zero.
TEST(CursorReadout, PhaseOfTheAxesIsExact) {
  // Rows are counted downwards: y = 87 lies above the centre and gives +90, y = 259 lies below it
  // and gives 270 rather than -90.
  for (const auto& [y, phi] : {std::pair{87.0, 90.0}, std::pair{259.0, 270.0}}) {
    AppBench bench;
    bench.app.chart.cursorY = y;
    chart::cursorReadout(bench.app);
    EXPECT_EQ(bench.app.readout.phi, phi);
  }
}

// One impedance in each quadrant of the reflection coefficient and two on
// the real axis: the phase is the angle of Gamma counted from 0 up to 360
// degrees, worked out here with atan2 on Gamma = (z - z0) / (z + z0).
TEST(ShowReadouts, PhaseInEveryQuadrant) {
  const std::vector<std::complex<double>> impedances = {{100, 50}, {20, 30}, {20, -30}, {100, -50}, {150, 0}, {10, 0}};
  for (const std::complex<double> z : impedances) {
    SCOPED_TRACE(testing::Message() << "z = " << z);
    const std::complex<double> gamma = (z - 50.0) / (z + 50.0);
    double expected = std::atan2(gamma.imag(), gamma.real()) * 180 / M_PI;
    if (expected < 0) expected += 360;
    // The shown value keeps the display correction: times 1.00002 when the
    // seventh character of its number text (" 248.1985...") is a 9.
    char digits[32];
    std::snprintf(digits, sizeof digits, " %.16g", expected);
    if (std::strlen(digits) >= 7 && digits[6] == '9') expected *= 1.00002;
    AppBench bench;
    bench.app.readout.readoutGammaRe = gamma.real();
    bench.app.readout.readoutGammaIm = gamma.imag();
    chart::showReadouts(bench.app);
    EXPECT_NEAR(bench.app.readout.phi, expected, 1e-4);
    char text[32];
    std::snprintf(text, sizeof text, "phi= %+7.2f      ", expected);
    EXPECT_EQ(bench.cells(9, 60, 18), text);
    // R and X shown keep the correction too (99.99999999999997 becomes 100.002).
    EXPECT_NEAR(bench.app.net.endR, z.real(), 3e-5 * std::abs(z));
    EXPECT_NEAR(bench.app.net.endX, z.imag(), 3e-5 * std::abs(z));
  }
}

// z = 30 + j40 ohm at z0 = 50: Gamma = 0.5j.
void showThirtyPlusJForty(AppBench& bench) {
  // Gamma is stored directly and the cursor is bypassed: (1 + 0.5j) / (1 - 0.5j) = 0.6 + 0.8j,
  // times 50 ohm gives 30 + j40.
  bench.app.readout.readoutGammaRe = 0;
  bench.app.readout.readoutGammaIm = 0.5;
  chart::showReadouts(bench.app);
}

// The admittance is 1 / (30 + j40) = (30 - j40) / 2500 = 0.012 - j0.016 S. From it follow Rp = 1 /
// G = 83.33 and Xp = -1 / B = 62.5 ohm; Q is 40 / 30, and SWR is 1.5 / 0.5.
TEST(ShowReadouts, SeriesAndParallelQuantitiesAtF0) {
  AppBench bench;
  showThirtyPlusJForty(bench);
  const App& app = bench.app;
  EXPECT_DOUBLE_EQ(app.net.endR, 30);
  EXPECT_DOUBLE_EQ(app.net.endX, 40);
  EXPECT_DOUBLE_EQ(app.net.endG, 0.012);
  EXPECT_DOUBLE_EQ(app.net.endB, -0.016);
  EXPECT_DOUBLE_EQ(app.readout.rp, 1 / 0.012);
  EXPECT_DOUBLE_EQ(app.readout.xp, 62.5);
  EXPECT_DOUBLE_EQ(app.readout.swr, 3);
  EXPECT_EQ(bench.readoutRow(3), " R = +3.0000E+01");
  EXPECT_EQ(bench.readoutRow(4), " X = +4.0000E+01");
  EXPECT_EQ(bench.readoutRow(5), "|z|= +5.0000E+01");
  EXPECT_EQ(bench.readoutRow(6), " G = +1.2000E-02");
  EXPECT_EQ(bench.readoutRow(7), " B = -1.6000E-02");
  EXPECT_EQ(bench.readoutRow(8), "|r|= +0.5000E+00");
  // The six blanks behind the phase belong to the check: the Imr text of another mode is longer,
  // and its tail has to be overwritten.
  EXPECT_EQ(bench.cells(9, 60, 18), "phi=  +90.00      ");
  EXPECT_EQ(bench.readoutRow(10), "  Q= +1.3333E+00");
  EXPECT_EQ(bench.readoutRow(11), "SWR= +3.0000E+00");
  // w = 2 pi 145 = 911.061883 Mrad/s.
  EXPECT_NEAR(app.readout.ls, 40 / 911.061883, 1e-12);
  // Capacitances are in pF, hence the factor 1e6 with w in Mrad/s. An inductive reactance gives a
  // negative equivalent capacitance, here about -27.44 pF.
  EXPECT_NEAR(app.readout.cs, -1e6 / (40 * 911.061883), 1e-9);
  EXPECT_NEAR(app.readout.lp, 62.5 / 911.061883, 1e-12);
  EXPECT_NEAR(app.readout.cp, -1e6 / (62.5 * 911.061883), 1e-9);
}

// X comes from Gamma alone and stays +40 ohm, while w = 2 pi f0 changes sign; so the inductance
// becomes negative and the capacitance positive.
TEST(ShowReadouts, NegativeFrequencyTurnsTheEquivalentsRound) {
  AppBench bench;
  bench.app.net.f0 = -145;
  showThirtyPlusJForty(bench);
  EXPECT_NEAR(bench.app.readout.ls, -40 / 911.061883, 1e-12);
  EXPECT_NEAR(bench.app.readout.cs, 1e6 / (40 * 911.061883), 1e-9);
}

// A division that fails shows what it gives, never the last readout's value:
// a pure reactance (G = 0) at f0 = 0 has an infinite Q, Rp and Ls; Gs = 1 / Rp
// is then 0. A point that is not a number shows NaN everywhere.
TEST(ShowReadouts, FailedDivisionsShowWhatTheyGiveNotTheLastValue) {
  AppBench bench;
  App& app = bench.app;
  // Finite values are shown first, so that a quantity skipped after a failed division would still
  // hold an old number and be noticed.
  showThirtyPlusJForty(bench);
  app.net.f0 = 0;
  app.chart.cursorY = 1;  // Gamma = j
  // Gamma = j gives z = (1 + j) / (1 - j) = j, that is R = 0 and X = 50 ohm, so Q = 50 / 0, and
  // with w = 0 the equivalents divide by zero too.
  chart::cursorReadout(app);
  EXPECT_TRUE(std::isinf(app.readout.q));
  EXPECT_TRUE(std::isinf(app.readout.rp));
  EXPECT_TRUE(std::isinf(app.readout.ls));
  // std::isinf accepts both signs, so this does not settle which infinity Cs takes.
  EXPECT_TRUE(std::isinf(app.readout.cs));
  EXPECT_EQ(app.net.endR, 0);
  EXPECT_DOUBLE_EQ(app.net.endX, 50);
  EXPECT_EQ(bench.readoutRow(10), "  Q=        +INF");
  EXPECT_EQ(bench.readoutRow(6), " G = +0.0000E+00");

  // One part that is not a number is enough: the imaginary part keeps its value, yet NaN has to
  // reach the derived quantities listed below.
  app.readout.readoutGammaRe = std::nan("");
  chart::showReadouts(app);
  // The first five characters are the label. Row 9 is checked apart because its number field is
  // shorter.
  for (const int row : {3, 4, 5, 6, 7, 8, 10, 11}) EXPECT_EQ(bench.readoutRow(row).substr(5), "        NaN") << row;
  EXPECT_EQ(bench.cells(9, 60, 12), "phi=     NaN");
  for (const double v : {app.readout.q, app.readout.mag, app.readout.swr, app.readout.phi, app.readout.rp,
                         app.readout.xp, app.readout.absZ, app.readout.ls, app.readout.lp, app.readout.cs,
                         app.readout.cp, app.readout.gs, app.readout.bs, app.readout.db, app.net.endR, app.net.endX,
                         app.net.endG, app.net.endB})
    EXPECT_TRUE(std::isnan(v));
}

// The figures kept from the last readout are used again only for the same
// inputs: after a readout of the same point with one input changed, every
// row shows what a program that never showed the first readout shows.
TEST(ShowReadouts, AChangedInputIsNeverServedTheKeptFigures) {
  struct InputCase {
    const char* name;
    void (*change)(App&);
  };
  const std::vector<InputCase> cases = {
      {"z0", [](App& app) { app.net.z0 = 75; }},
      {"degrees per radian", [](App& app) { app.net.degPerRad = 50; }},
      {"dB factor", [](App& app) { app.net.dbFactor = 10; }},
      {"f0", [](App& app) { app.net.f0 = 300; }},
      {"a NaN point after a NaN point", [](App& app) { app.readout.readoutGammaIm = std::nan(""); }},
  };
  for (const InputCase& c : cases) {
    AppBench seen, fresh;
    for (AppBench* bench : {&seen, &fresh}) {
      bench->app.readout.gammaReadoutMode = 2;  // dB and phi
      bench->app.readout.readoutGammaRe = 0.2;
      bench->app.readout.readoutGammaIm = 0.3;
    }
    chart::showReadouts(seen.app);
    for (AppBench* bench : {&seen, &fresh}) {
      bench->app.readout.readoutGammaRe = 0.2;
      bench->app.readout.readoutGammaIm = 0.3;
      c.change(bench->app);
      chart::showReadouts(bench->app);
    }
    for (int row = 3; row <= 11; ++row) EXPECT_EQ(seen.cells(row, 60, 18), fresh.cells(row, 60, 18)) << c.name << ", row " << row;
    EXPECT_EQ(std::memcmp(&seen.app.readout.db, &fresh.app.readout.db, sizeof(double)), 0) << c.name;
    EXPECT_EQ(std::memcmp(&seen.app.net.endR, &fresh.app.net.endR, sizeof(double)), 0) << c.name;
  }
}

TEST(ShowReadouts, ShownValuesKeepTheirCorrection) {
  AppBench bench;
  App& app = bench.app;
  // " 9.9999E-002" has "9" as seventh character.
  app.readout.readoutGammaRe = 0.099999;
  chart::showReadouts(app);
  // The correction is written back to the stored real part even though the mode at this time shows
  // |r| and not the real part.
  EXPECT_DOUBLE_EQ(app.readout.readoutGammaRe, 0.099999 * 1.00002);
  // Two presses lead from |r| by way of dB to the real and imaginary parts.
  chart::gammaModeKey(app);
  chart::gammaModeKey(app);
  EXPECT_EQ(bench.readoutRow(8), "Rer= +0.1000E+00");
  // Reprinting twice must not correct twice: 0.099999 * 1.00002 is already just above 0.1, so the
  // factor is applied a single time.
  EXPECT_DOUBLE_EQ(app.readout.readoutGammaRe, 0.099999 * 1.00002);
}

// The bench's default cursor is at the centre, where |Gamma| = 0 has no finite logarithm; -1E+23
// dB stands in for it.
TEST(ShowReadouts, ZeroReflectionGivesTheLowestLevel) {
  AppBench bench;
  bench.app.readout.gammaReadoutMode = 2;
  chart::cursorReadout(bench.app);
  EXPECT_EQ(bench.readoutRow(8), " dB=  -1.000E+23");
  EXPECT_DOUBLE_EQ(bench.app.readout.db, -1e23 * 1.0002);
}

TEST(ModeKeys, PCyclesTheReflectionBlockFromTheStoredValues) {
  AppBench bench;
  App& app = bench.app;
  showThirtyPlusJForty(bench);
  app.chart.cursorX = 400;  // the keys never read the cursor
  // The mode number runs 0, 2, 1, 0: mode 2 shows dB and mode 1 the real and imaginary parts. The
  // level is 20 log10(0.5) = -6.021 dB.
  const std::vector<std::pair<std::string, std::string>> modes = {
      {" dB=  -6.021E+00", "phi=  +90.00      "},
      {"Rer= +0.0000E+00", "Imr= +0.5000E+00  "},
      {"|r|= +0.5000E+00", "phi=  +90.00      "},
  };
  for (const auto& [row8, row9] : modes) {
    chart::gammaModeKey(app);
    EXPECT_EQ(bench.readoutRow(8), row8);
    EXPECT_EQ(bench.cells(9, 60, 18), row9);
  }
  EXPECT_EQ(app.readout.gammaReadoutMode, 0);
  // A cursor at x = 400 would give another resistance, so the 30 ohm still standing here shows
  // that the impedance block kept the stored point.
  EXPECT_EQ(bench.readoutRow(3), " R = +3.0000E+01");
}

TEST(ModeKeys, OCyclesTheEquivalentsAndReprintsBothBlocks) {
  AppBench bench;
  App& app = bench.app;
  showThirtyPlusJForty(bench);
  // The mode is changed without printing, so row 8 still shows |r|; the first key press must
  // reprint the reflection block to bring up Rer.
  app.readout.gammaReadoutMode = 1;
  // With w = 911.06 Mrad/s: Cs = -1e6 / (40 w) = -27.441 pF, Cp = -1e6 / (62.5 w) = -17.562 pF, Ls
  // = 40 / w and Lp = 62.5 / w in uH. Rows 4 and 7 change together, while row 6 keeps G.
  const std::vector<std::pair<std::string, std::string>> modes = {
      {" Cs= -2.7441E+01", " Cp= -1.7562E+01"},
      {" Ls= +4.3905E-02", " Lp= +6.8601E-02"},
      {" X = +4.0000E+01", " B = -1.6000E-02"},
  };
  for (const auto& [row4, row7] : modes) {
    chart::impedanceModeKey(app);
    EXPECT_EQ(bench.readoutRow(4), row4);
    EXPECT_EQ(bench.readoutRow(7), row7);
    EXPECT_EQ(bench.readoutRow(8), "Rer= +0.0000E+00");
    EXPECT_EQ(bench.readoutRow(6), " G = +1.2000E-02");
  }
  EXPECT_EQ(app.readout.zReadoutMode, 0);
}

TEST(ModeKeys, ClearTheStatusCell) {
  AppBench bench;
  for (void (*key)(App&) : {chart::gammaModeKey, chart::impedanceModeKey}) {
    // The character is printed anew before each key, as the key tried before has already blanked
    // the cell.
    bench.app.screen.locate(25, 60);
    bench.app.screen.print("#");
    key(bench.app);
    EXPECT_EQ(bench.cells(25, 60, 1), " ");
  }
}

// Two elements whose nodes are known: node 1 at 30 + j40 ohm, node 2 at the centre.
void twoElements(App& app) {
  app.net.elementCount = 2;
  app.net.nodeTable(1, model::kGammaRe) = 0;
  app.net.nodeTable(1, model::kGammaIm) = 0.5;
  app.net.nodeTable(2, model::kGammaRe) = 0;
  app.net.nodeTable(2, model::kGammaIm) = 0;
}

// Collects column 80 of rows 13 to 21 into nine characters: node n is marked in row 12 + n, so
// index n - 1, and the cursor in row 21, the last character.
std::string marks(const AppBench& bench) {
  std::string out;
  for (int row = 13; row <= 21; ++row) out += bench.cells(row, 80, 1);
  return out;
}

TEST(SelectNode, F6VisitsEachElementThenTheCursor) {
  AppBench bench;
  App& app = bench.app;
  twoElements(app);
  app.chart.cursorX = 118;  // the cursor readout shows R = 16.667
  chart::selectCursorRow(app);
  // What is expected after one press of F6: the selection, the flag that the readout belongs to an
  // element, the mark column and the resistance row.
  struct Step {
    double selected, atElement;
    std::string marks, row3;
  };
  // After the last element the selection goes to 9, the cursor, not to 3; from there the next
  // press starts at node 1 again. Node 2 at the centre reads 50 ohm.
  const std::vector<Step> steps = {
      {1, 1, "*        ", " R = +3.0000E+01"},
      {2, 1, " *       ", " R = +5.0000E+01"},
      {9, 0, "        *", " R = +1.6667E+01"},
      {1, 1, "*        ", " R = +3.0000E+01"},
  };
  for (const Step& s : steps) {
    chart::selectNextNode(app);
    EXPECT_EQ(app.net.selectedElement, s.selected);
    EXPECT_EQ(app.net.readoutAtElement, s.atElement);
    EXPECT_EQ(marks(bench), s.marks) << "selected " << s.selected;
    EXPECT_EQ(bench.readoutRow(3), s.row3) << "selected " << s.selected;
  }
}

// With no element to visit, F6 has to end at 9 again instead of stepping to a node 1 that does not
// exist.
TEST(SelectNode, WithoutElementsTheMarkStaysOnTheCursorRow) {
  AppBench bench;
  chart::selectCursorRow(bench.app);
  for (int i = 0; i < 3; ++i) {
    chart::selectNextNode(bench.app);
    EXPECT_EQ(bench.app.net.selectedElement, 9);
    EXPECT_EQ(marks(bench), "        *");
  }
}

TEST(SelectNode, ASelectionBeyondTheElementsFallsBackToTheCursor) {
  AppBench bench;
  App& app = bench.app;
  twoElements(app);
  // The chain ends at 2, so 5 is a selection that no element backs. The next press gives 9,
  // neither 6 nor a fresh start at 1.
  app.net.selectedElement = 5;
  chart::selectNextNode(app);
  EXPECT_EQ(app.net.selectedElement, 9);
  EXPECT_EQ(bench.cells(21, 80, 1), "*");
}

TEST(CursorReadout, GivesUpASelectedNode) {
  AppBench bench;
  App& app = bench.app;
  twoElements(app);
  chart::selectNextNode(app);
  chart::selectNextNode(app);
  ASSERT_EQ(marks(bench), " *       ");
  chart::cursorReadout(app);
  EXPECT_EQ(app.net.selectedElement, 9);
  EXPECT_EQ(app.net.readoutAtElement, 1);  // left for the next F6 or Z0 prompt
  EXPECT_EQ(marks(bench), "        *");
  // The default cursor is at the chart centre, so R equals z0.
  EXPECT_EQ(bench.readoutRow(3), " R = +5.0000E+01");
}

TEST(ReferenceImpedancePrompt, ZeroAsksAgainThenTheCursorIsShown) {
  // The script types 0, a bare Enter and then 75; the value that ends up in z0 is 75.
  AppBench bench("0<Enter><Enter>75<Enter>");
  App& app = bench.app;
  twoElements(app);
  // Selecting a node first sets the flag to 1, so that its return to 0 after the prompt can be
  // seen.
  chart::selectNextNode(app);
  ASSERT_EQ(app.net.readoutAtElement, 1);
  chart::referenceImpedancePrompt(app);
  EXPECT_EQ(app.net.z0, 75);
  EXPECT_EQ(bench.cells(1, 60, 20), "     Z0=75          ");
  EXPECT_EQ(bench.readoutRow(3), " R = +7.5000E+01");
  EXPECT_EQ(app.net.selectedElement, 9);
  EXPECT_EQ(app.net.readoutAtElement, 0);
  EXPECT_EQ(marks(bench), "        *");
  // A new z0 concerns the whole chain, so the range to be evaluated runs from element 1 to the
  // last one, 2.
  EXPECT_EQ(app.net.evalFirst, 1);
  EXPECT_EQ(app.net.evalLast, 2);
}

TEST(RefreshAtF0, ShowsTheStartPointAndMovesTheMarkToTheCursorRow) {
  AppBench bench;
  App& app = bench.app;
  twoElements(app);
  app.net.nodeTable(0, model::kGammaIm) = 0.5;
  chart::selectNextNode(app);
  // The readout comes from node 0, with 30 ohm, and not from the cursor, whose centre position
  // would give 50; the mark goes to the cursor row all the same.
  chart::refreshAtF0(app);
  EXPECT_EQ(bench.readoutRow(3), " R = +3.0000E+01");
  EXPECT_EQ(marks(bench), "        *");
  EXPECT_EQ(app.net.evalFirst, 1);
  EXPECT_EQ(app.net.evalLast, 2);
}

// Zero is the value refused here, 300 times in a row; a negative frequency such as -7 is accepted
// and ends the prompt.
TEST(RefreshAtF0, AZeroFrequencyIsAskedForAgainAndAgain) {
  std::string keys;
  for (int i = 0; i < 300; ++i) keys += "0<Enter>";
  AppBench bench(keys + "-7<Enter>");
  bench.app.net.f0 = 0;
  chart::refreshAtF0(bench.app);
  EXPECT_EQ(bench.app.net.f0, -7);
  EXPECT_EQ(bench.cells(2, 60, 19), "f0(MHz)=-7         ");
}

}  // namespace
