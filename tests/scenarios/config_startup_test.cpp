// Start-up with a configuration file: the language letter skips the
// question, the points per arc reach the model, and the repeat codes are
// applied at start-up and at quit only when they ask for a change.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/scenario.h"

namespace {

using testing_support::runKeys;
using testing_support::screenRow;
using testing_support::TempDir;

constexpr const char* kQuestion = "Language/Linguaggio   I=Italiano E=English";

TEST(ConfigStartUp, LanguageLetterSkipsTheQuestionAndSettingsApply) {
  const TempDir dir;
  dir.write("qzt.cfg", "0\n150\n\ne\n32\n32\n");
  const auto run = runKeys("x50<Enter>145<Enter>", dir.path());
  EXPECT_EQ(run->app.shell.language, "E");
  EXPECT_DOUBLE_EQ(run->app.net.lightSpeed, 299.792);
  EXPECT_DOUBLE_EQ(run->app.net.arcPointsSetting, 100);
  EXPECT_DOUBLE_EQ(run->app.net.arcPoints, 100);
  EXPECT_DOUBLE_EQ(run->app.net.z0, 50);
  EXPECT_EQ(screenRow(*run, 12).substr(59, 21), "Type Val Conn Key Sel");
}

// A configured propagation constant is the one lines use: with 150 m MHz
// at 150 MHz a wavelength is 1 m, so a matched eighth-wave line turns
// 0.5 at 0 degrees to -0.5j (with 299.792 it would be near 315 degrees).
TEST(ConfigStartUp, LinesUseTheConfiguredPropagationConstant) {
  const TempDir dir;
  dir.write("qzt.cfg", "150\n");
  const auto run = runKeys("ex50<Enter>150<Enter>IC0.5<Enter>0<Enter>"
                           "<F8>T0.125<Enter>50<Enter>1<Enter>0<Enter>0<F6>",
                           dir.path());
  EXPECT_DOUBLE_EQ(run->app.net.lightSpeed, 150);
  EXPECT_NEAR(run->app.net.nodeTable(1, 0), 0, 1e-6);
  EXPECT_NEAR(run->app.net.nodeTable(1, 1), -0.5, 1e-6);
}

struct LanguageCase {
  std::optional<std::string> languageLine;  // no configuration file when empty
  bool asks;
  std::string pressKeyText;  // row 24 when the question is skipped
};

TEST(ConfigStartUp, OnlyALanguageLetterSkipsTheQuestion) {
  const std::vector<LanguageCase> cases = {
      {"E", false, "press a key to continue"},
      {"e", false, "press a key to continue"},
      {"I", false, "premere un tasto per continuare"},
      {"english", true, ""},
      {"", true, ""},
      {std::nullopt, true, ""},
  };
  for (const LanguageCase& c : cases) {
    SCOPED_TRACE(c.languageLine.value_or("(no file)"));
    const TempDir dir;
    if (c.languageLine) dir.write("qzt.cfg", "299.792\n20\n\n" + *c.languageLine + "\n32\n32\n");
    const auto run = runKeys("", dir.path());
    const bool asked = screenRow(*run, 15).find(kQuestion) != std::string::npos;
    EXPECT_EQ(asked, c.asks);
    if (!c.asks) {
      EXPECT_NE(screenRow(*run, 24).find(c.pressKeyText), std::string::npos);
    }
  }
}

struct RepeatCase {
  std::string atStart, atQuit;
  std::vector<int> codes;  // handed to the host, in order
};

TEST(ConfigStartUp, RepeatCodesBelow32AreAppliedAtStartAndQuit) {
  const std::vector<RepeatCase> cases = {
      {"32", "32", {}},
      {"5", "32", {5}},
      {"32", "7", {7}},
      {"0", "31", {0, 31}},
      {"40", "-2", {0}},
  };
  for (const RepeatCase& c : cases) {
    SCOPED_TRACE(c.atStart + " / " + c.atQuit);
    const TempDir dir;
    dir.write("qzt.cfg", "299.792\n20\n\n\n" + c.atStart + "\n" + c.atQuit + "\n");
    const auto run = runKeys(testing_support::kEnglish50at145 + "qy", dir.path());
    EXPECT_EQ(run->ended, platform::headless::EndReason::Quit);
    EXPECT_EQ(run->host.keyRepeatCodes(), c.codes);
  }
}

}  // namespace
