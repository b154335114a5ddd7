// The tuning keys, the frequency keys and F7 in the main loop, run headless.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chart/readouts.h"
#include "model/whole_network.h"
#include "scenarios/tuning_session.h"
#include "state/network.h"
#include "support/scenario.h"

namespace {

using namespace testing_support;
using model::auxValue;
using model::mainValue;

// The hook fills row 1 but leaves elementCount at 0, so the keys for both values must change
// nothing, set no evaluation pending and print no line on row 13.
TEST(TuningKeys, DoNothingWithoutElements) {
  // Rows of the element table outlive a reset; only elementCount counts.
  const auto run = runKeys(kEnglish50at145 + "AaZz", "", [](App& app) {
    app.net.elemTable(1, model::kKindCode) = 'Z';
    app.net.elemTable(1, model::kMainValue) = 100;
    app.net.auxTable(1, model::kAuxValue) = 20;
  });
  EXPECT_EQ(mainValue(run->app.net, 1), 100);
  EXPECT_EQ(auxValue(run->app.net, 1), 20);
  EXPECT_EQ(run->app.net.evalPending, 0);
  EXPECT_EQ(screenCells(*run, 13, 60, 13), std::string(13, ' '));
}

// One pass handles one key: 100 becomes 101 and the line is reprinted at once, while the network
// is evaluated only when a later pass finds no key waiting.
TEST(TuningKeys, OneKeyRaisesTheValueAndDefersTheEvaluation) {
  MainLoopSession session(kEnglish50at145 + "A");
  addElement(session.app(), 'Z', 'S', 100, 0);
  ASSERT_TRUE(session.pass());
  EXPECT_DOUBLE_EQ(mainValue(session.app().net, 1), 101);
  EXPECT_EQ(screenCells(session.run(), 13, 60, 14), "Z +1.01E+02 S ");
  EXPECT_EQ(session.app().net.evalPending, 1);
  EXPECT_EQ(session.finish(), 1);
  EXPECT_EQ(session.app().net.evalPending, 0);
}

// As long as keys are waiting, the evaluation stays pending, so twenty steps cost one redraw.
TEST(TuningKeys, AHeldKeyStepsEveryTimeAndEvaluatesOnce) {
  MainLoopSession session(kEnglish50at145 + std::string(20, 'A'));
  addElement(session.app(), 'C', 'P', 10, 0);
  for (int i = 1; i <= 20; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(session.pass());
    EXPECT_EQ(session.app().net.evalPending, 1);
  }
  // The steps compound, 10 * 1.01^20 being about 12.2, and so do their rounding errors; hence a
  // relative tolerance.
  EXPECT_NEAR(mainValue(session.app().net, 1) / (10 * std::pow(1.01, 20)), 1, 1e-12);
  EXPECT_EQ(session.finish(), 1);
}

TEST(TuningKeys, EachPairTunesItsElement) {
  // Pair 8 is "K" up and "," down for the main value, "k" up and ";" down
  // for the second value.
  MainLoopSession session(kEnglish50at145 + "SXdcK,k;");
  for (int k = 1; k <= 8; ++k) addElement(session.app(), 'T', 'C', 100, 50);
  session.finish();
  const model::Network& net = session.app().net;
  // Up and down do not cancel, because each is a percentage of the current value: 100 goes to 101
  // and then to 99.99.
  EXPECT_DOUBLE_EQ(mainValue(net, 2), 100 * 1.01 * 0.99);
  EXPECT_DOUBLE_EQ(auxValue(net, 3), 50 * 1.01 * 0.99);
  EXPECT_DOUBLE_EQ(mainValue(net, 8), 100 * 1.01 * 0.99);
  EXPECT_DOUBLE_EQ(auxValue(net, 8), 50 * 1.01 * 0.99);
  // Neither a neighbouring element nor the other value of a tuned element may move.
  EXPECT_EQ(mainValue(net, 1), 100);
  EXPECT_EQ(auxValue(net, 2), 50);
}

TEST(TuningKeys, SecondValueOfAnInductorIsShownOnItsLine) {
  MainLoopSession session(kEnglish50at145 + "a");
  addElement(session.app(), 'L', 'S', 0.5, 50);
  session.finish();
  EXPECT_DOUBLE_EQ(auxValue(session.app().net, 1), 50.5);
  EXPECT_EQ(mainValue(session.app().net, 1), 0.5);
  EXPECT_EQ(screenCells(session.run(), 13, 60, 14), "L +5.05E+01 S ");
}

// evalFirst and evalLast span the elements touched since the last redraw, so one evaluation from 1
// to 2 covers both keys.
TEST(TuningKeys, TwoElementsTunedBeforeTheRedrawAreRedrawnFromTheFirst) {
  MainLoopSession session(kEnglish50at145 + "AS");
  addElement(session.app(), 'Z', 'S', 100, 0);
  addElement(session.app(), 'C', 'P', 10, 0);
  ASSERT_TRUE(session.pass());
  ASSERT_TRUE(session.pass());
  EXPECT_EQ(session.app().net.evalFirst, 1);
  EXPECT_EQ(session.app().net.evalLast, 2);
  EXPECT_EQ(session.finish(), 1);
}

// A frequency step evaluates in its own pass, which also settles the pending tuning step, so
// nothing is left for a later pass.
TEST(TuningKeys, FrequencyKeysClearAPendingEvaluation) {
  for (const auto& [key, f0] : {std::pair{"+", 146.0}, std::pair{"-", 144.0}}) {
    SCOPED_TRACE(key);
    MainLoopSession session(kEnglish50at145 + "A" + key);
    addElement(session.app(), 'Z', 'S', 100, 0);
    ASSERT_TRUE(session.pass());
    ASSERT_TRUE(session.pass());
    EXPECT_EQ(session.app().net.evalPending, 0);
    EXPECT_DOUBLE_EQ(session.app().net.f0, f0);
  }
}

// Each "-" takes 1 MHz off: 0.5 becomes -0.5, which is allowed, while 1 becomes 0, which opens the
// f0 prompt.
TEST(TuningKeys, StepsBelowZeroAndAsksAgainAtZero) {
  const auto negative = runKeys("ex50<Enter>0.5<Enter>-");
  EXPECT_DOUBLE_EQ(negative->app.net.f0, -0.5);
  EXPECT_EQ(screenCells(*negative, 2, 60, 16), "     -0.5000 MHz");

  // The script ends inside the prompt that f0 = 0 opens.
  const auto zero = runKeys("ex50<Enter>1<Enter>-");
  EXPECT_EQ(zero->app.net.f0, 0);
  EXPECT_EQ(screenCells(*zero, 2, 60, 8), "f0(MHz)=");

  // The "-" is the frequency key and only the 7 goes into the prompt, so the answer is 7, not -7.
  const auto answered = runKeys("ex50<Enter>1<Enter>-7<Enter>");
  EXPECT_EQ(answered->app.net.f0, 7);
  EXPECT_EQ(answered->app.net.evalPending, 0);
}

TEST(TuningKeys, SeventhFunctionKeyCyclesTheStepWithABeep) {
  const int startBeeps = runKeys(kEnglish50at145)->host.beeps();
  // Presses waiting together count as one, so each comes after a pause.
  const std::string f7 = "<F7><wait:0.1>";
  const auto twice = runKeys(kEnglish50at145 + f7 + f7);
  // The setting goes from 100 to 10, 1000 and back to 100. It counts hundredths of a percent: 100
  // is a 1 % step, 1000 a 10 % step.
  EXPECT_EQ(twice->app.net.tuneStep, 1000);
  EXPECT_EQ(twice->app.net.tuneStepUser, 1000);
  EXPECT_EQ(twice->host.beeps(), startBeeps + 2);
  const auto thrice = runKeys(kEnglish50at145 + f7 + f7 + f7);
  EXPECT_EQ(thrice->app.net.tuneStep, 100);
  EXPECT_EQ(thrice->host.beeps(), startBeeps + 3);

  // At 10 % one "A" raises the value by a tenth.
  MainLoopSession session(kEnglish50at145 + f7 + f7 + "A");
  addElement(session.app(), 'Z', 'S', 100, 0);
  session.finish();
  EXPECT_DOUBLE_EQ(mainValue(session.app().net, 1), 110);
}

// Element k has its line on row 12 + k, and the cursor line is number 9 on row 21. Tuning
// therefore has to clear the mark on row 14, set it on row 21 and make 9 the selection.
TEST(TuningKeys, ATuningKeyMovesTheSelectionMarkBackToTheCursorLine) {
  MainLoopSession session(kEnglish50at145 + "A");
  App& app = session.app();
  addElement(app, 'Z', 'S', 100, 0);
  addElement(app, 'C', 'P', 10, 0);
  // The state F6 leaves after selecting element 2.
  app.net.selectedElement = 2;
  app.net.readoutAtElement = 1;
  app.screen.locate(21, 80);
  app.screen.print(" ");
  app.screen.locate(14, 80);
  app.screen.print("*");
  session.finish();
  EXPECT_EQ(screenCells(session.run(), 14, 80, 1), " ");
  EXPECT_EQ(screenCells(session.run(), 21, 80, 1), "*");
  EXPECT_EQ(app.net.selectedElement, 9);
  EXPECT_EQ(app.net.readoutAtElement, 0);
}

// F6 pressed right after a tuning key, before the main loop's empty poll
// has evaluated it: the readouts are those of the node as tuned, the same as
// when the evaluation had come first.
TEST(TuningKeys, F6RightAfterATuningKeyReadsTheTunedNode) {
  const auto chain = [](App& app) {
    app.net.nodeTable(0, model::kGammaRe) = -2.0 / 3;
    app.net.nodeTable(0, model::kDrawnFlag) = 1;
    addElement(app, 'L', 'S', 0.022, 0);
    addElement(app, 'C', 'P', 43.9, 0);
    model::evaluateWholeNetwork(app);
  };
  const auto pending = runKeys(kEnglish50at145 + "<wait:0.01>AAA<F6>", "", {}, chain);
  const auto drawn = runKeys(kEnglish50at145 + "<wait:0.01>AAA<wait:0.1><F6>", "", {}, chain);
  EXPECT_EQ(pending->app.net.selectedElement, 1);
  for (int row = 3; row <= 11; ++row) EXPECT_EQ(screenCells(*pending, row, 60, 20), screenCells(*drawn, row, 60, 20));
  EXPECT_EQ(pending->app.net.evalPending, 0);
}

}  // namespace
