// The start point at the cursor and the start point that follows f0, called
// directly on a bare App.
#include "chart/start_impedance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart/readouts.h"
#include "support/app_fixture.h"

namespace {

using testing_support::AppBench;

// The colours of the 3 x 3 pixels centred on viewport (x, y), row by row.
std::string around(const App& app, int x, int y) {
  // The + 1 turns viewport coordinates into screen pixels. Each colour number becomes a letter
  // counted from 'a', so colour 0 reads as a and colour 12 as m, and index 4 is the centre pixel.
  std::string out;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) out += static_cast<char>('a' + app.screen.at(x + 1 + dx, y + 1 + dy));
  return out;
}
const std::string kMarker = "mmmmammmm";  // colour 12 around colour 0
// The bench draws no chart lines, so a spot without the marker is colour 0 throughout.
const std::string kNothing = "aaaaaaaaa";

// With the centre at (234, 173), 58 pixels to the right of 232 give 0.25 and 86 pixels up of 172
// give 0.5. Both quotients are exact in binary, which allows EXPECT_EQ.
TEST(StartAtCursor, TakesTheCursorAsTheStartPoint) {
  AppBench bench;
  App& app = bench.app;
  testing_support::fillStartMarkerImage(app);
  app.chart.cursorX = 292;  // Gamma = 0.25 + 0.5j
  app.chart.cursorY = 87;
  chart::startAtCursor(app);
  EXPECT_EQ(app.net.nodeTable(0, model::kGammaRe), 0.25);
  EXPECT_EQ(app.net.nodeTable(0, model::kGammaIm), 0.5);
  EXPECT_EQ(app.net.nodeTable(0, model::kDrawnFlag), 1);
  // Column 0 of arcTable keeps the pixel position of the start point, x in row 0 and y in row 1,
  // next to its Gamma in nodeTable.
  EXPECT_EQ(app.net.arcTable(0, 0), 292);
  EXPECT_EQ(app.net.arcTable(1, 0), 87);
  EXPECT_EQ(around(app, 292, 87), kMarker);
  // The magnitude is sqrt(0.0625 + 0.25) = 0.559017 and the phase atan(0.5 / 0.25) = 63.4349
  // degrees; the prompt rows below show the same pair.
  EXPECT_DOUBLE_EQ(app.net.startMag, std::sqrt(0.3125));
  EXPECT_NEAR(app.net.startPhase, 63.434949, 1e-5);
  // The mode becomes 0, unlike the 2 that seriesCapacitorStart sets for a start point that follows
  // f0.
  EXPECT_EQ(app.net.startMode, 0);
  EXPECT_EQ(bench.cells(22, 60, 20), "|r|= +0.559017E+00  ");
  EXPECT_EQ(bench.cells(23, 60, 20), "phi=  +63.4349      ");
  EXPECT_EQ(bench.cells(21, 80, 1), "*");
}

// Setting the start point elsewhere must take the old marker off the screen before the new one
// counts as the start.
TEST(StartAtCursor, MovesTheOneMarker) {
  AppBench bench;
  App& app = bench.app;
  testing_support::fillStartMarkerImage(app);
  app.chart.cursorX = 292;
  app.chart.cursorY = 87;
  chart::startAtCursor(app);
  app.chart.cursorX = 200;
  app.chart.cursorY = 250;
  chart::startAtCursor(app);
  EXPECT_EQ(around(app, 292, 87), kNothing);
  EXPECT_EQ(around(app, 200, 250), kMarker);
  // Setting the same point once more must leave the marker standing: removing the old one and
  // drawing the new one have to balance out on the same pixels.
  chart::startAtCursor(app);
  EXPECT_EQ(around(app, 200, 250), kMarker);
}

// A start point typed as 50 ohm with a series C of 100 pF.
void seriesCapacitorStart(App& app) {
  app.net.startMode = 2;
  app.net.startForm = "I";
  app.net.startReactUnit = "C";
  app.net.startReal = 50;
  app.net.startReact = 100;
  app.net.nodeTable(0, model::kDrawnFlag) = 1;
}

// X = -1e6 / (w C) with w = 911.06 Mrad/s and C = 100 pF gives -10.976 ohm at 145 MHz. Twice the
// frequency halves it to -5.488 ohm, and R stays 50.
TEST(FrequencyDependentStart, RecomputesTheStartPointAtF0) {
  AppBench bench;
  App& app = bench.app;
  testing_support::fillStartMarkerImage(app);
  seriesCapacitorStart(app);
  // No marker has been drawn on this screen yet, so the flag set by the helper is taken back
  // before the first refresh.
  app.net.nodeTable(0, model::kDrawnFlag) = 0;
  chart::refreshAtF0(app);
  // The position is copied now because the second refresh overwrites arcTable, and the old spot is
  // needed to check that its marker is gone.
  const double x145 = app.net.arcTable(0, 0), y145 = app.net.arcTable(1, 0);
  EXPECT_EQ(bench.readoutRow(4), " X = -1.0976E+01");
  app.net.f0 = 290;
  chart::refreshAtF0(app);
  EXPECT_EQ(bench.readoutRow(4), " X = -5.4881E+00");
  EXPECT_EQ(bench.readoutRow(3), " R = +5.0000E+01");
  EXPECT_EQ(app.net.startMode, 2);
  EXPECT_NE(app.net.arcTable(1, 0), y145);
  // Positions computed from Gamma are fractions of pixels, so they are rounded to find the pixel
  // where the marker was centred.
  EXPECT_EQ(around(app, static_cast<int>(std::nearbyint(x145)), static_cast<int>(std::nearbyint(y145))), kNothing);
  EXPECT_EQ(around(app, static_cast<int>(std::nearbyint(app.net.arcTable(0, 0))),
                   static_cast<int>(std::nearbyint(app.net.arcTable(1, 0)))),
            kMarker);
  // Nothing is written in the prompt rows.
  EXPECT_EQ(bench.cells(22, 60, 20), std::string(20, ' '));
}

// A series C of 0 has no reactance: the start is undefined, whatever the
// last readout showed, and so are its readouts.
TEST(FrequencyDependentStart, AZeroCapacitanceMakesTheStartUndefined) {
  AppBench bench;
  App& app = bench.app;
  app.readout.readoutGammaIm = 0.5;  // 30 + j40 ohm
  // Puts finite readouts on the screen first; a start point that fell back on them would show 30 +
  // j40 ohm instead of NaN.
  chart::showReadouts(app);
  seriesCapacitorStart(app);
  app.net.startReact = 0;
  chart::frequencyDependentStartPoint(app);
  EXPECT_TRUE(std::isnan(app.net.nodeTable(0, model::kGammaRe)));
  EXPECT_TRUE(std::isnan(app.net.nodeTable(0, model::kGammaIm)));
  EXPECT_EQ(bench.readoutRow(3), " R =         NaN");
  EXPECT_EQ(bench.readoutRow(4), " X =         NaN");
}

// Mode 1 is a start point that does not depend on f0: the call must change neither node 0 nor the
// screen, hence the blank row 3.
TEST(FrequencyDependentStart, FixedStartPointsAreLeftAlone) {
  AppBench bench;
  App& app = bench.app;
  app.net.startMode = 1;
  app.net.nodeTable(0, model::kGammaIm) = 0.5;
  chart::frequencyDependentStartPoint(app);
  EXPECT_EQ(app.net.nodeTable(0, model::kGammaIm), 0.5);
  EXPECT_EQ(bench.cells(3, 60, 16), std::string(16, ' '));
}

// A host that notes the prompt rows at every pause.
class PauseWatchingHost : public platform::headless::HeadlessHost {
 public:
  explicit PauseWatchingHost(const std::string& keys)
      : HeadlessHost(platform::parseKeyScript(keys).items, "", 3600) {}
  void pause(double seconds) override {
    const std::string row22 = promptRow(22), row23 = promptRow(23);
    seen.push_back(std::to_string(seconds) + "|" + row22 + "|" + row23);
    HeadlessHost::pause(seconds);
  }
  std::vector<std::string> seen;

 private:
  // Reads the 20 cells of columns 60 to 79 from the screen, blanks included, so the expected
  // strings need their full width.
  std::string promptRow(int row) const {
    std::string out;
    for (int col = 60; col < 80; ++col) out += static_cast<char>(platform::headless::cellCode(*screen(), row, col));
    return out;
  }
};

TEST(StartImpedanceKey, EchoesTheKeyAndShowsTheTitleForASecondEach) {
  // Keys without a printable character echo a blank.
  PauseWatchingHost host("x<wait:0.1><Tab><Enter><Esc><BS><Left>C0.5<Enter>0<Enter>");
  App app(host);
  // The host is built by hand here to watch the pauses, so the values the dialog needs are set by
  // hand too.
  model::setStartupConstants(app.net);
  shell::installCatalogue(app.msg, "E");
  app.shell.entryColLimit = 79;
  app.net.z0 = 50;
  app.net.f0 = 145;
  app.net.selectedElement = model::kNoSelection;
  chart::startImpedanceKey(app);
  // Six keys are refused, each with a beep and an echo that stays for a second. Then C is accepted
  // and echoed in the same way, and the title of the chosen form gets a second of its own, which
  // makes eight pauses.
  const std::vector<std::string> expected = {
      "1.000000|A)mm. I)mp. C).o.r. |     ->x            ",
      "1.000000|A)mm. I)mp. C).o.r. |     ->             ",
      "1.000000|A)mm. I)mp. C).o.r. |     ->             ",
      "1.000000|A)mm. I)mp. C).o.r. |     ->             ",
      "1.000000|A)mm. I)mp. C).o.r. |     ->             ",
      "1.000000|A)mm. I)mp. C).o.r. |     ->             ",
      "1.000000|A)mm. I)mp. C).o.r. |     ->C            ",
      "1.000000|Coefficient of ref  |                    ",
  };
  EXPECT_EQ(host.seen, expected);
  EXPECT_EQ(host.beeps(), 6);
  EXPECT_EQ(app.net.startForm, "C");
  EXPECT_EQ(app.net.nodeTable(0, model::kGammaRe), 0.5);
}

}  // namespace
