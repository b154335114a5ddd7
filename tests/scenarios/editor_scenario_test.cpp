// The element editor as a user meets it: F8 typed in the main loop, the
// dialog's keys, and the panel, the model and the screen afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/headless_runner.h"
#include "state/app.h"
#include "support/scenario.h"

namespace {

using shell::HeadlessRun;
using testing_support::kEnglish50at145;
using testing_support::screenCells;

// The start point at the chart centre, as a start impedance of z0 leaves it.
void giveStartPoint(App& app) {
  app.net.nodeTable(0, model::kGammaRe) = 0;
  app.net.nodeTable(0, model::kGammaIm) = 0;
  app.net.nodeTable(0, model::kDrawnFlag) = 1;
}

// Runs the session kEnglish50at145 + `keys` with a start point set after
// the new-network reset (and `setUp` run then), through the main loop. The
// short wait keeps a leading function key from being served by the reset's
// last event point, before the start point exists.
std::unique_ptr<HeadlessRun> runWithStartPoint(const std::string& keys,
                                               const std::function<void(App&)>& setUp = {}) {
  return testing_support::runKeys(kEnglish50at145 + "<wait:0.01>" + keys, "", {}, [setUp](App& app) {
    giveStartPoint(app);
    if (setUp) setUp(app);
  });
}

int beepsOfSessionStart() { return runWithStartPoint("")->host.beeps(); }

char letter(double code) { return static_cast<char>(code); }

TEST(EditorScenario, AppendsElementsAndShowsTheirPanelLines) {
  const auto run = runWithStartPoint("<F8>L0.022<Enter>S<F8>C43.9<Enter>P");
  const model::Network& net = run->app.net;
  ASSERT_EQ(net.elementCount, 2);
  EXPECT_EQ(letter(model::kindCode(net, 1)), 'L');
  EXPECT_EQ(model::mainValue(net, 1), 0.022);
  EXPECT_EQ(letter(model::connCode(net, 1)), 'S');
  EXPECT_EQ(letter(model::kindCode(net, 2)), 'C');
  EXPECT_EQ(model::mainValue(net, 2), 43.9);
  EXPECT_EQ(letter(model::connCode(net, 2)), 'P');
  EXPECT_EQ(screenCells(*run, 13, 60, 14), "L +2.20E-02 S ");
  EXPECT_EQ(screenCells(*run, 14, 60, 14), "C +4.39E+01 P ");
  EXPECT_EQ(net.evalFirst, 2);
  EXPECT_EQ(net.evalLast, 2);
  EXPECT_EQ(net.selectedElement, model::kNoSelection);
  EXPECT_EQ(screenCells(*run, 21, 80, 1), "*");
  EXPECT_EQ(run->host.beeps(), beepsOfSessionStart());
}

TEST(EditorScenario, WithoutAStartImpedanceF8OnlyBeeps) {
  const auto plain = testing_support::runKeys(kEnglish50at145);
  const auto run = testing_support::runKeys(kEnglish50at145 + "<F8>L1<Enter>S");
  EXPECT_EQ(run->host.beeps(), plain->host.beeps() + 1);
  EXPECT_EQ(run->app.net.elementCount, 0);
  EXPECT_EQ(screenCells(*run, 22, 60, 20), screenCells(*plain, 22, 60, 20));
}

void eightElements(App& app) {
  for (int k = 1; k <= 8; ++k) {
    app.net.elemTable(k, model::kKindCode) = model::kKindL;
    app.net.elemTable(k, model::kMainValue) = k;
    app.net.elemTable(k, model::kConnCode) = model::kConnSeries;
  }
  app.net.elementCount = 8;
}

TEST(EditorScenario, ANinthElementIsRefused) {
  const auto before = runWithStartPoint("", eightElements);
  const auto run = runWithStartPoint("<F8>", eightElements);
  EXPECT_EQ(run->host.beeps(), beepsOfSessionStart() + 1);
  EXPECT_EQ(run->app.net.elementCount, 8);
  EXPECT_EQ(testing_support::frameOf(run->app.screen), testing_support::frameOf(before->app.screen));
}

TEST(EditorScenario, ASelectedElementIsReplacedEvenByAnotherKind) {
  const auto run = runWithStartPoint("<F8>C10<Enter>P", [](App& app) {
    eightElements(app);
    app.net.selectedElement = 3;
    app.screen.locate(15, 80);
    app.screen.print("*");
    app.screen.locate(21, 80);
    app.screen.print(" ");
  });
  const model::Network& net = run->app.net;
  EXPECT_EQ(net.elementCount, 8);
  EXPECT_EQ(letter(model::kindCode(net, 3)), 'C');
  EXPECT_EQ(model::mainValue(net, 3), 10);
  EXPECT_EQ(letter(model::connCode(net, 3)), 'P');
  for (int k : {1, 2, 4, 8}) EXPECT_EQ(letter(model::kindCode(net, k)), 'L') << k;
  EXPECT_EQ(net.evalFirst, 3);
  EXPECT_EQ(net.evalLast, 8);
  EXPECT_EQ(net.selectedElement, model::kNoSelection);
  EXPECT_EQ(screenCells(*run, 15, 60, 14), "C +1.00E+01 P ");
  EXPECT_EQ(screenCells(*run, 15, 80, 1), " ");
  EXPECT_EQ(screenCells(*run, 21, 80, 1), "*");
}

TEST(EditorScenario, OnlyUpperCaseKindsAreTakenAndARefusalEndsTheDialog) {
  const auto run = runWithStartPoint("<F8>l0.022<Enter>S");
  EXPECT_EQ(run->host.beeps(), beepsOfSessionStart() + 1);
  EXPECT_EQ(run->app.net.elementCount, 0);
  EXPECT_EQ(screenCells(*run, 22, 60, 19), "Comp.type(Z-L-C-T)l");
}

TEST(EditorScenario, AWrongConnectionAsksTheReactanceOfAZAgain) {
  const auto run = runWithStartPoint("<F8>Z50<Enter>25<Enter>X30<Enter>P");
  const model::Network& net = run->app.net;
  EXPECT_EQ(run->host.beeps(), beepsOfSessionStart() + 1);
  ASSERT_EQ(net.elementCount, 1);
  EXPECT_EQ(model::mainValue(net, 1), 50);
  EXPECT_EQ(model::auxValue(net, 1), 30);
  EXPECT_EQ(letter(model::connCode(net, 1)), 'P');
  EXPECT_EQ(screenCells(*run, 13, 60, 14), "Z +5.00E+01 P ");
}

TEST(EditorScenario, AnEmptyReactanceStoresZero) {
  const auto run = runWithStartPoint("<F8>Z50<Enter>25<Enter>S<F8>Z60<Enter><Enter>S");
  ASSERT_EQ(run->app.net.elementCount, 2);
  EXPECT_EQ(model::auxValue(run->app.net, 1), 25);
  EXPECT_EQ(model::auxValue(run->app.net, 2), 0);
}

TEST(EditorScenario, ALineWithoutVelocityFactorIsAskedAgainFromItsImpedance) {
  const auto run = runWithStartPoint("<F8>T1.5<Enter>50<Enter><Enter>75<Enter>0.66<Enter>0.1<Enter>3");
  const model::Network& net = run->app.net;
  ASSERT_EQ(net.elementCount, 1);
  EXPECT_EQ(letter(model::kindCode(net, 1)), 'T');
  EXPECT_EQ(model::mainValue(net, 1), 1.5);
  EXPECT_EQ(model::auxValue(net, 1), 75);
  EXPECT_EQ(model::velocityFactor(net, 1), 0.66);
  EXPECT_EQ(model::attenuationDb(net, 1), 0.1);
  EXPECT_EQ(letter(model::connCode(net, 1)), '3');
  EXPECT_EQ(screenCells(*run, 13, 60, 14), "T +1.50E+00 3 ");
  EXPECT_EQ(run->host.beeps(), beepsOfSessionStart());
}

const std::string kLineData = "<F8>T1<Enter>50<Enter>0.8<Enter><Enter>";

TEST(EditorScenario, TheLinePicturesAreShownWhileTheConnectionIsAsked) {
  const auto run = runWithStartPoint(kLineData + "9");
  EXPECT_EQ(run->host.beeps(), beepsOfSessionStart() + 1);
  const platform::Screen& s = run->app.screen;
  EXPECT_EQ(s.at(8, 118), 14);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.at(20 + 92 * i, 209), 15) << i;  // each picture's bottom rail
  EXPECT_EQ(s.at(27, 137), 15);                                           // the cascade line's box
  EXPECT_EQ(s.at(112 + 24, 170), 15);                                     // a series stub's conductor
  EXPECT_EQ(s.at(388 + 44, 174), 15);                                     // the short of the parallel stub
  EXPECT_EQ(screenCells(*run, 16, 7, 47), "0          1           2           3          4");
  // asked again: the prompt covers the wrong digit
  EXPECT_EQ(screenCells(*run, 23, 62, 18), "Conn.(0 1 2 3 4)  ");
}

TEST(EditorScenario, AfterAWrongLineDigitTheChartIsAsWithoutIt) {
  const auto direct = runWithStartPoint(kLineData + "2");
  const auto corrected = runWithStartPoint(kLineData + "92");
  EXPECT_EQ(corrected->host.beeps(), direct->host.beeps() + 1);
  EXPECT_EQ(letter(model::connCode(corrected->app.net, 1)), '2');
  EXPECT_EQ(testing_support::frameOf(corrected->app.screen), testing_support::frameOf(direct->app.screen));
}

TEST(EditorScenario, AnEmptyValueCancelsAndPutsThePromptAreaBack) {
  const std::string first = "<F8>L1<Enter>S";
  const auto before = runWithStartPoint(first);
  const auto cancelled = runWithStartPoint(first + "<F8>C<Enter>");
  EXPECT_EQ(cancelled->app.net.elementCount, 1);
  EXPECT_EQ(cancelled->app.net.promptRestore, 1);
  EXPECT_EQ(testing_support::frameOf(cancelled->app.screen), testing_support::frameOf(before->app.screen));
}

TEST(EditorScenario, KindsNotAskedForLineDataKeepTheLastAnswers) {
  const auto run =
      runWithStartPoint("<F8>T1<Enter>50<Enter>0.8<Enter>0.2<Enter>0"  // a line
                        "<F8>L1<Enter>S"                                // takes all three
                        "<F8>Z10<Enter>5<Enter>P"                       // its own reactance
                        "<F8>C1<Enter>P");                              // the reactance of the Z
  const model::Network& net = run->app.net;
  ASSERT_EQ(net.elementCount, 4);
  struct Expected {
    int k;
    double aux, velocity, attenuation;
  };
  for (const Expected& e : {Expected{2, 50, 0.8, 0.2}, Expected{3, 5, 0.8, 0.2}, Expected{4, 5, 0.8, 0.2}}) {
    EXPECT_EQ(model::auxValue(net, e.k), e.aux) << e.k;
    EXPECT_EQ(model::velocityFactor(net, e.k), e.velocity) << e.k;
    EXPECT_EQ(model::attenuationDb(net, e.k), e.attenuation) << e.k;
  }
}

}  // namespace

namespace {

// "<F6><F8>L1e999<Enter>S" on an existing element: the value is refused with
// a beep and asked again (the "S" is no number character); the element keeps
// its value, and a number typed then is stored.
TEST(EditorScenario, AValueTooLargeIsRefusedAndAskedAgain) {
  const auto refused = runWithStartPoint("<F6><F8>L1e999<Enter>S", eightElements);
  const model::Network& net = refused->app.net;
  EXPECT_EQ(refused->host.beeps(), beepsOfSessionStart() + 1);
  EXPECT_EQ(model::mainValue(net, 1), 1);
  EXPECT_EQ(screenCells(*refused, 23, 63, 6), std::string(6, ' ').replace(0, 1, std::string(1, '\xFE')));
  const auto stored = runWithStartPoint("<F6><F8>L1e999<Enter>2.5<Enter>S", eightElements);
  EXPECT_EQ(model::mainValue(stored->app.net, 1), 2.5);
  EXPECT_EQ(screenCells(*stored, 13, 60, 14), "L +2.50E+00 S ");
}

// F8 served right after tuning keys, before the main loop's empty poll: the
// tuning's evaluation runs first, so the path, the nodes and the end point
// are those of the values shown, as when the evaluation had come before F8.
TEST(EditorScenario, AnElementAddedWhileATuningIsPendingRedrawsTheTunedOne) {
  const std::string chain = "<F8>L0.022<Enter>S<F8>C43.9<Enter>P";
  const auto pending = runWithStartPoint(chain + "AAA<F8>C5<Enter>S");
  const auto drawn = runWithStartPoint(chain + "AAA<wait:0.1><F8>C5<Enter>S");
  const model::Network& net = pending->app.net;
  ASSERT_EQ(net.elementCount, 3);
  EXPECT_EQ(model::mainValue(net, 1), model::mainValue(drawn->app.net, 1));
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(net.nodeTable(k, model::kGammaRe), drawn->app.net.nodeTable(k, model::kGammaRe)) << k;
    EXPECT_EQ(net.nodeTable(k, model::kGammaIm), drawn->app.net.nodeTable(k, model::kGammaIm)) << k;
  }
  EXPECT_EQ(net.endGammaRe, drawn->app.net.endGammaRe);
  EXPECT_EQ(net.markX, drawn->app.net.markX);
  EXPECT_TRUE(testing_support::frameOf(pending->app.screen) == testing_support::frameOf(drawn->app.screen));
}

}  // namespace
