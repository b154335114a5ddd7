// The start impedance typed with "I" in its three forms, taken at the cursor
// with F9, and moved by a new f0, run through the headless program.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/app_fixture.h"
#include "support/scenario.h"

namespace {

using shell::HeadlessRun;
using testing_support::kEnglish50at145;
using testing_support::runKeys;
using testing_support::screenCells;

// Passes fillStartMarkerImage as the hook of the run, which the runs used as a plain background go
// without. The keys in front answer the language, Z0 = 50 and f0 = 145, so `keys` begins at the
// main loop.
std::unique_ptr<HeadlessRun> runWithMarker(const std::string& keys) {
  return runKeys(kEnglish50at145 + keys, "", testing_support::fillStartMarkerImage);
}

// Node 0 is the start point. Its reflection coefficient is read here unrounded, beside the
// readouts that show five digits.
double nodeRe(const HeadlessRun& run) { return run.app.net.nodeTable(0, model::kGammaRe); }
double nodeIm(const HeadlessRun& run) { return run.app.net.nodeTable(0, model::kGammaIm); }

// Whether `run` shows a start marker centred on viewport (x, y), compared
// with the same pixels of `plain`, a run without any start point.
bool markerAt(const HeadlessRun& run, const HeadlessRun& plain, double x, double y) {
  // The marker is three pixels wide, so its corner lies one pixel up and left of the centre; the +
  // 1 outside the rounding turns viewport into screen coordinates. For x = 234 that is 233 + 1 =
  // 234, with the centre at screen 235. The subtraction has to come before the rounding because
  // ties go to the even number: 234.5 gives 233.5 and then 234, while rounding first would give
  // 233.
  const int left = static_cast<int>(std::nearbyint(x - 1)) + 1, top = static_cast<int>(std::nearbyint(y - 1)) + 1;
  for (int dy = 0; dy < 3; ++dy)
    for (int dx = 0; dx < 3; ++dx) {
      // The marker is recognised by what it changes, not by its colour, so chart lines underneath
      // do not matter. The eight outer pixels must differ by XOR 12 and the middle one not at all:
      // over colour 15 the ring has to read 3.
      const int expected = (dx == 1 && dy == 1) ? 0 : 12;
      if ((run.app.screen.at(left + dx, top + dy) ^ plain.app.screen.at(left + dx, top + dy)) != expected)
        return false;
    }
  return true;
}

// With Z0 = 50 the coefficient is (50 - 50) / (50 + 50) = 0, hence |r| = 0 and SWR = (1 + 0) / (1
// - 0) = 1. Zero is exact here, so the node is compared without a tolerance.
TEST(StartImpedance, FiftyOhmAtFiftyIsTheCentre) {
  const auto run = runWithMarker("II50<Enter>X0<Enter>");
  const auto plain = runKeys(kEnglish50at145);
  const App& app = run->app;
  EXPECT_EQ(screenCells(*run, 3, 60, 16), " R = +5.0000E+01");
  EXPECT_EQ(screenCells(*run, 4, 60, 16), " X = +0.0000E+00");
  EXPECT_EQ(screenCells(*run, 8, 60, 16), "|r|= +0.0000E+00");
  EXPECT_EQ(screenCells(*run, 10, 60, 16), "  Q= +0.0000E+00");
  EXPECT_EQ(screenCells(*run, 11, 60, 16), "SWR= +1.0000E+00");
  EXPECT_EQ(screenCells(*run, 22, 60, 20), "  R= +5.0000E+01    ");
  EXPECT_EQ(screenCells(*run, 23, 60, 20), "  X= +0.0000E+00    ");
  EXPECT_EQ(screenCells(*run, 21, 80, 1), "*");
  EXPECT_EQ(nodeRe(*run), 0);
  EXPECT_EQ(nodeIm(*run), 0);
  EXPECT_EQ(app.net.nodeTable(0, model::kDrawnFlag), 1);
  // Column 0 of arcTable holds the marker's viewport position, x in row 0 and y in row 1. 234, 173
  // is the centre of the chart.
  EXPECT_EQ(app.net.arcTable(0, 0), 234);
  EXPECT_EQ(app.net.arcTable(1, 0), 173);
  EXPECT_TRUE(markerAt(*run, *plain, 234, 173));
  // Mode 1 stands for a reactance or susceptance typed directly. A capacitor or inductor gives 2
  // to 5, and a typed coefficient or F9 gives 0.
  EXPECT_EQ(app.net.startMode, 1);
  EXPECT_EQ(app.net.startForm, "I");
  EXPECT_EQ(app.net.startReactUnit, "X");
  EXPECT_EQ(app.net.promptRestore, 1);
  EXPECT_EQ(app.net.evalFirst, 1);
  EXPECT_EQ(run->host.beeps(), 1);  // the start-up beep only
}

// Both scripts stop inside a question, since the finished entry overwrites these rows. G still
// reads as typed, 0.02; only after the second answer does it become +2.0000E-02.
TEST(StartImpedance, FormPromptAndAdmittanceLabels) {
  const auto run = runKeys(kEnglish50at145 + "I<wait:0.5>");
  EXPECT_EQ(screenCells(*run, 22, 60, 20), "A)mm. I)mp. C).o.r. ");
  const auto echoed = runKeys(kEnglish50at145 + "IA0.02<Enter>");
  EXPECT_EQ(screenCells(*echoed, 22, 60, 8), "  G=0.02");
  EXPECT_EQ(screenCells(*echoed, 23, 60, 17), "B)Sie. C)pF  L)uH");
}

// 0.02 S is 1 / 50 ohm, so with B = 0 the point has to coincide with the one typed as R = 50, X =
// 0, and the R readout must say 50 again.
TEST(StartImpedance, FiftyMillisiemensAdmittanceIsTheCentreToo) {
  const auto run = runWithMarker("IA0.02<Enter>B0<Enter>");
  // 0.02 has no exact binary form, so the real part may keep a residue in the last digits.
  EXPECT_NEAR(nodeRe(*run), 0, 1e-15);
  EXPECT_EQ(nodeIm(*run), 0);
  EXPECT_EQ(screenCells(*run, 22, 60, 16), "  G= +2.0000E-02");
  EXPECT_EQ(screenCells(*run, 23, 60, 16), "  B= +0.0000E+00");
  EXPECT_EQ(screenCells(*run, 3, 60, 16), " R = +5.0000E+01");
  EXPECT_EQ(run->app.net.startMode, 1);
  EXPECT_EQ(run->app.net.startForm, "A");
}

// A coefficient of 1 at 180 degrees is -1, the left end of the real axis, where the impedance is
// zero.
TEST(StartImpedance, UnitMagnitudeAtHalfATurnIsTheShortCircuit) {
  const auto run = runWithMarker("IC1<Enter>180<Enter>");
  // -0.99999999999999... as computed; the readout's correction nudges it on.
  EXPECT_NEAR(nodeRe(*run), -1.00002, 1e-9);
  // Half a turn in radians is not exactly pi in a double, so its sine leaves a tiny remainder.
  EXPECT_NEAR(nodeIm(*run), 0, 1e-6);
  // The rim is 232 pixels left of the centre, 234 - 232 = 2. The tolerance also shows that the
  // position does not use the nudged value: -1.00002 would land near 1.995.
  EXPECT_NEAR(run->app.net.arcTable(0, 0), 2, 1e-9);
  EXPECT_EQ(screenCells(*run, 22, 60, 16), "|r|= +1.0000E+00");
  EXPECT_EQ(screenCells(*run, 23, 60, 12), "phi= +180.00");
  EXPECT_EQ(run->app.net.startMag, 1);
  EXPECT_EQ(run->app.net.startPhase, 180);
  EXPECT_EQ(run->app.net.startMode, 0);
  EXPECT_EQ(run->app.net.startForm, "C");
}

// The answers go in pairs of magnitude and phase, and the magnitude is judged only after its phase
// is in. 10 with 0 and -0.5 with 30 are refused with one beep each, then 1.5 with 45 is taken.
TEST(StartImpedance, MagnitudesFromTenUpOrBelowZeroAreAskedAgain) {
  const auto run = runWithMarker("IC10<Enter>0<Enter>-0.5<Enter>30<Enter>1.5<Enter>45<Enter>");
  EXPECT_EQ(run->host.beeps(), 1 + 2);
  EXPECT_EQ(run->app.net.startMag, 1.5);
  EXPECT_EQ(run->app.net.startPhase, 45);
  // Outside the unit circle: the readouts follow, the marker leaves the chart.
  EXPECT_NEAR(nodeRe(*run), 1.5 * std::cos(45 / 57.29578), 1e-4);
  EXPECT_NEAR(nodeIm(*run), 1.5 * std::sin(45 / 57.29578), 1e-4);
  EXPECT_EQ(screenCells(*run, 8, 60, 16), "|r|= +1.5000E+00");
  // SWR = (1.5 + 1) / (1 - 1.5), negative outside the unit circle.
  EXPECT_EQ(screenCells(*run, 11, 60, 16), "SWR= -5.0000E+00");
}

// A wrong letter at the form question costs one beep at once. At the unit question the value is
// still read before the letter is refused, so "x50<Enter>" is one refusal, not several. In the
// first script c, i, a, x and l make five. X is refused in the admittance form, which takes B, C
// or L.
TEST(StartImpedance, LowerCaseLettersBeepAndAskAgain) {
  const struct {
    const char* keys;
    int refusals;
    double mode;
  } cases[] = {
      {"IciaI50<Enter>x50<Enter>l50<Enter>X0<Enter>", 5, 1},
      {"IA0.02<Enter>b0.02<Enter>c0.02<Enter>X0.02<Enter>B0<Enter>", 3, 1},
      {"I<Enter>1I50<Enter><Up>50<Enter>C100<Enter>", 3, 2},
  };
  for (const auto& c : cases) {
    const auto run = runWithMarker(c.keys);
    EXPECT_EQ(run->host.beeps(), 1 + c.refusals) << c.keys;
    EXPECT_EQ(run->app.net.startMode, c.mode) << c.keys;
    // The tolerance is for the third script, which ends with 100 pF in series with 50 ohm. X =
    // -10.976 gives a real part of 120.5 / (10000 + 120.5), about 0.012; the other two end at the
    // centre.
    EXPECT_NEAR(nodeRe(*run), 0, 0.02) << c.keys;
  }
}

// The typed C or L is kept and its reactance or susceptance worked out again for the new f0. 100
// pF at 145 MHz is -1 / (2 pi * 145e6 * 100e-12) = -10.976 ohm, half of that at 290, and of
// opposite sign at -145. An inductor in the admittance form goes the other way: half the frequency
// doubles B.
TEST(StartImpedance, ReactiveFormsFollowANewFrequency) {
  const struct {
    const char* entry;
    double mode;
    // Screen row of the readout compared: 4 shows X and 7 shows B.
    int row;
    std::string at145, frequency, afterwards;
  } cases[] = {
      {"II50<Enter>C100<Enter>", 2, 4, " X = -1.0976E+01", "290", " X = -5.4881E+00"},
      {"II50<Enter>C100<Enter>", 2, 4, " X = -1.0976E+01", "-145", " X = +1.0976E+01"},
      {"II50<Enter>L0.1<Enter>", 3, 4, " X = +9.1106E+01", "72.5", " X = +4.5553E+01"},
      {"IA0.02<Enter>C10<Enter>", 4, 7, " B = +9.1106E-03", "290", " B = +1.8221E-02"},
      {"IA0.02<Enter>L1<Enter>", 5, 7, " B = -1.0976E-03", "72.5", " B = -2.1952E-03"},
  };
  const auto plain = runKeys(kEnglish50at145);
  for (const auto& c : cases) {
    const auto before = runWithMarker(c.entry);
    const auto after = runWithMarker(std::string(c.entry) + "<F5>" + c.frequency + "<Enter>");
    EXPECT_EQ(screenCells(*before, c.row, 60, 16), c.at145) << c.entry;
    EXPECT_EQ(screenCells(*after, c.row, 60, 16), c.afterwards) << c.entry << " at " << c.frequency;
    EXPECT_EQ(after->app.net.startMode, c.mode);
    // The prompt rows keep the values as typed.
    EXPECT_EQ(screenCells(*after, 22, 60, 20), screenCells(*before, 22, 60, 20));
    EXPECT_EQ(screenCells(*after, 23, 60, 20), screenCells(*before, 23, 60, 20));
    EXPECT_NE(nodeIm(*after), nodeIm(*before));
    const double oldX = before->app.net.arcTable(0, 0), oldY = before->app.net.arcTable(1, 0);
    const double newX = after->app.net.arcTable(0, 0), newY = after->app.net.arcTable(1, 0);
    EXPECT_TRUE(markerAt(*before, *plain, oldX, oldY)) << c.entry;
    EXPECT_TRUE(markerAt(*after, *plain, newX, newY)) << c.entry << " at " << c.frequency;
    // A shift of more than 3 pixels keeps the two 3 by 3 squares apart even after rounding. With
    // less they may share pixels, and the old place could not be judged on its own.
    if (std::abs(newX - oldX) > 3 || std::abs(newY - oldY) > 3) {
      EXPECT_FALSE(markerAt(*after, *plain, oldX, oldY)) << c.entry << " at " << c.frequency;
    }
  }
}

// The marker is an XOR image, so drawing it again on the same spot would erase it, 12 ^ 12 = 0.
// The second F9 has to take the old one off before it puts the new one on.
TEST(StartImpedance, F9TwiceLeavesOneMarkerAtTheCursor) {
  const auto plain = runKeys(kEnglish50at145);
  const auto once = runWithMarker("<F9>");
  const auto twice = runWithMarker("<F9><F9>");
  EXPECT_TRUE(markerAt(*once, *plain, 234, 173));
  EXPECT_TRUE(std::equal(once->app.screen.pixels(), once->app.screen.pixels() + 640 * 350,
                         twice->app.screen.pixels()));
  // F9 writes the prompt rows with more digits than a typed coefficient gets, six decimals for |r|
  // and four for phi.
  EXPECT_EQ(screenCells(*twice, 22, 60, 18), "|r|= +0.000000E+00");
  EXPECT_EQ(screenCells(*twice, 23, 60, 14), "phi=   +0.0000");
  EXPECT_EQ(screenCells(*twice, 3, 60, 16), " R = +5.0000E+01");
  EXPECT_EQ(twice->app.net.startMode, 0);
  EXPECT_EQ(twice->app.net.promptRestore, 1);
  EXPECT_EQ(twice->app.net.nodeTable(0, model::kDrawnFlag), 1);
}

TEST(StartImpedance, F9ReplacesATypedStartPoint) {
  const auto plain = runKeys(kEnglish50at145);
  const auto run = runWithMarker("IC0.5<Enter>90<Enter><F9>");
  EXPECT_EQ(nodeRe(*run), 0);
  EXPECT_EQ(nodeIm(*run), 0);
  EXPECT_TRUE(markerAt(*run, *plain, 234, 173));
  // Straight above the centre is where 0.5 at 90 degrees points. Nothing may be left there, or the
  // typed marker was not removed before F9 drew its own.
  EXPECT_FALSE(markerAt(*run, *plain, 234, 173 - 86));
  EXPECT_EQ(run->app.net.startMode, 0);
  EXPECT_EQ(run->app.net.startMag, 0);
}

// Zero is refused each time it is given, not just once. R still reads 50 because the cursor is at
// the centre, where the impedance equals Z0 at any frequency.
TEST(Prompts, AZeroFrequencyAtF5IsAskedAgain) {
  const auto run = runKeys(kEnglish50at145 + "<F5>0<Enter>0<Enter>290<Enter>");
  EXPECT_EQ(run->app.net.f0, 290);
  EXPECT_EQ(screenCells(*run, 2, 60, 19), "f0(MHz)=290        ");
  EXPECT_EQ(screenCells(*run, 3, 60, 16), " R = +5.0000E+01");
}

// After "ry" the first 0 answers Z0 and the second f0, and both questions return until they get 75
// and 100. The centre then reads the new Z0.
TEST(Prompts, AZeroReferenceAfterARestartIsAskedAgain) {
  const auto run = runKeys(kEnglish50at145 + "ry0<Enter>75<Enter>0<Enter>100<Enter>");
  EXPECT_EQ(run->app.net.z0, 75);
  EXPECT_EQ(run->app.net.f0, 100);
  EXPECT_EQ(screenCells(*run, 3, 60, 16), " R = +7.5000E+01");
}

}  // namespace
