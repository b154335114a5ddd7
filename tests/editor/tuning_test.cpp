// The tuning keys' arithmetic, the pending evaluation range, the panel line,
// the frequency step and the tuning-step cycle, on a fresh program state.
#include "editor/tuning.h"

#include <gtest/gtest.h>

#include "support/scenario.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/headless/captures.h"
#include "platform/headless/headless_host.h"
#include "platform/key_script.h"
#include "scenarios/tuning_session.h"
#include "state/app.h"
#include "ui/text_output.h"

namespace editor {
namespace {

using testing_support::addElement;

class Tuning : public ::testing::Test {
 protected:
  explicit Tuning(const std::string& keys = "")
      : host(platform::parseKeyScript(keys).items, "", 60), app(host) {
    setStartupConstants(app.net);
    resetNetworkScalars(app.net);
    app.net.selectedElement = model::kNoSelection;
  }
  platform::headless::HeadlessHost host;
  App app;
};

struct StepCase {
  int16_t tuneStep;
  int direction;
  double factor;
};

TEST_F(Tuning, EachKeyMultipliesOneValueByOneStep) {
  const std::vector<StepCase> cases = {{100, +1, 1.01}, {100, -1, 0.99}, {10, +1, 1.001}, {1000, -1, 0.9}};
  for (const StepCase& c : cases) {
    for (const bool second : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.tuneStep << " " << c.direction << (second ? " second" : " main"));
      resetNetworkScalars(app.net);
      addElement(app, 'Z', 'S', 100, 50);
      addElement(app, 'L', 'P', 0.2, 30);
      app.net.tuneStep = c.tuneStep;
      app.net.evalPending = 0;
      (second ? tuneSecond : tuneMain)(app, 2, c.direction);
      EXPECT_DOUBLE_EQ(mainValue(app.net, 2), second ? 0.2 : 0.2 * c.factor);
      EXPECT_DOUBLE_EQ(auxValue(app.net, 2), second ? 30 * c.factor : 30);
      EXPECT_EQ(mainValue(app.net, 1), 100);
      EXPECT_EQ(app.net.evalPending, 1);
      EXPECT_EQ(app.net.evalFirst, 2);
      EXPECT_EQ(app.net.evalLast, 2);
      EXPECT_EQ(app.net.tuneTarget, 2);
    }
  }
}

TEST_F(Tuning, ThePanelLineShowsTheValueTunedLast) {
  addElement(app, 'L', 'S', 2, 50);
  tuneSecond(app, 1, +1);
  EXPECT_EQ(testing_support::screenCells(app.screen, 13, 60, 14), "L +5.05E+01 S ");
  tuneMain(app, 1, +1);
  EXPECT_EQ(testing_support::screenCells(app.screen, 13, 60, 14), "L +2.02E+00 S ");
}

TEST_F(Tuning, AHundredStepsUpCompound) {
  addElement(app, 'C', 'P', 10, 0);
  for (int i = 0; i < 100; ++i) tuneMain(app, 1, +1);
  EXPECT_NEAR(mainValue(app.net, 1) / (10 * std::pow(1.01, 100)), 1, 1e-9);
  EXPECT_NEAR(mainValue(app.net, 1), 27.048, 1e-3);
  // Down is a multiplication too: up then down leaves 1 - s^2.
  const double before = mainValue(app.net, 1);
  tuneMain(app, 1, +1);
  tuneMain(app, 1, -1);
  EXPECT_DOUBLE_EQ(mainValue(app.net, 1), before * (1 - 0.01 * 0.01));
}

TEST_F(Tuning, ElementsBeyondTheChainAreLeftAlone) {
  addElement(app, 'Z', 'S', 100, 50);
  app.net.elemTable(2, model::kMainValue) = 7;  // a row left over from an earlier network
  app.net.evalFirst = 1;
  for (const int k : {2, 8, 0, 9, -1}) {
    SCOPED_TRACE(k);
    tuneMain(app, k, +1);
    tuneSecond(app, k, -1);
    EXPECT_EQ(app.net.evalPending, 0);
    EXPECT_EQ(app.net.evalFirst, 1);
  }
  EXPECT_EQ(app.net.elemTable(2, model::kMainValue), 7);
  EXPECT_EQ(testing_support::screenCells(app.screen, 14, 60, 14), std::string(14, ' '));
  EXPECT_EQ(host.beeps(), 0);
}

struct RangeCase {
  int16_t pending;
  double evalFirstBefore;
  int k;
  double evalFirstAfter;
};

TEST_F(Tuning, APendingEvaluationStartsAtTheFirstElementTuned) {
  for (int k = 0; k < 4; ++k) addElement(app, 'C', 'S', 10, 0);
  const std::vector<RangeCase> cases = {{0, 1, 3, 3}, {1, 1, 3, 1}, {1, 3, 2, 2}, {1, 2, 2, 2}, {0, 4, 4, 4}};
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pending << " " << c.evalFirstBefore << " " << c.k);
    app.net.evalPending = c.pending;
    app.net.evalFirst = c.evalFirstBefore;
    app.net.evalLast = 0;
    tuneMain(app, c.k, +1);
    EXPECT_EQ(app.net.evalFirst, c.evalFirstAfter);
    EXPECT_EQ(app.net.evalLast, 4);
    EXPECT_EQ(app.net.evalPending, 1);
  }
}

TEST_F(Tuning, AValueThatWouldOverflowStaysAsItWas) {
  addElement(app, 'Z', 'S', 1.79e308, 0);
  tuneMain(app, 1, +1);
  EXPECT_EQ(mainValue(app.net, 1), 1.79e308);
  EXPECT_EQ(app.net.evalPending, 1);
  EXPECT_EQ(testing_support::screenCells(app.screen, 13, 60, 2), "Z ");
}

TEST_F(Tuning, ATuningKeyHandsANodeSelectionBackToTheCursor) {
  addElement(app, 'Z', 'S', 100, 0);
  addElement(app, 'C', 'P', 10, 0);
  app.net.selectedElement = 2;
  app.net.readoutAtElement = 1;
  ui::printAt(app.screen, 14, 80, "*");
  tuneMain(app, 1, +1);
  EXPECT_EQ(testing_support::screenCells(app.screen, 14, 80, 1), " ");
  EXPECT_EQ(testing_support::screenCells(app.screen, 21, 80, 1), "*");
  EXPECT_EQ(app.net.selectedElement, model::kNoSelection);
  EXPECT_EQ(app.net.readoutAtElement, 0);
}

TEST_F(Tuning, SeventhFunctionKeyCyclesTheStep) {
  const std::vector<std::pair<int16_t, int16_t>> cases = {{100, 10}, {10, 1000}, {1000, 100}, {37, 37}};
  for (const auto& [before, after] : cases) {
    SCOPED_TRACE(before);
    const int beeps = host.beeps();
    app.net.tuneStep = before;
    app.net.tuneStepUser = 0;
    cycleTuneStep(app);
    EXPECT_EQ(app.net.tuneStep, after);
    EXPECT_EQ(app.net.tuneStepUser, after);
    EXPECT_EQ(host.beeps(), beeps + 1);
  }
}

struct FrequencyCase {
  double f0;
  int16_t tuneStep;
  int direction;
  double f0After;
  std::string shown;
};

TEST_F(Tuning, FrequencyKeysStepF0AndShowIt) {
  const std::vector<FrequencyCase> cases = {
      {145, 100, +1, 146, "    146.0000 MHz"},
      {0.5, 100, -1, -0.5, "     -0.5000 MHz"},
      {145, 1000, -1, 135, "    135.0000 MHz"},
      {145, 10, +1, 145.1, "    145.1000 MHz"},
  };
  for (const FrequencyCase& c : cases) {
    SCOPED_TRACE(c.f0);
    app.net.f0 = c.f0;
    app.net.tuneStep = c.tuneStep;
    app.net.tuneTarget = 3;
    tuneFrequency(app, c.direction);
    EXPECT_DOUBLE_EQ(app.net.f0, c.f0After);
    EXPECT_EQ(testing_support::screenCells(app.screen, 2, 60, 16), c.shown);
    EXPECT_EQ(app.net.tuneTarget, 0);
  }
}

TEST_F(Tuning, AFrequencyTooWideForThePanelIsCutAtItsEdge) {
  app.net.f0 = 123456789012345.6;
  tuneFrequency(app, +1);
  EXPECT_EQ(testing_support::screenCells(app.screen, 2, 60, 2), "%1");
  EXPECT_EQ(testing_support::screenCells(app.screen, 3, 1, 8), std::string(8, ' '));
}

}  // namespace
}  // namespace editor
