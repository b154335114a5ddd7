// The whole chart with every overlay on, as a golden picture: the grids of
// the chart picture, the constant-Q circles, their labels and the frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/screen.h"

#include "support/golden.h"
#include "support/scenario.h"

namespace {

TEST(ChartGolden, AllOverlaysOn) {
  const auto run = testing_support::runKeys(testing_support::kEnglish50at145 + "<F2><F3><F4>");
  EXPECT_EQ(testing_support::compareWithGolden(run->app.screen, 0, 0, 471, 349, "chart_all_overlays.png"), "");
}

}  // namespace

namespace {

// A picture that differs from its golden one is written into the build
// directory for a look, and the source tree is left as it is.
TEST(PictureComparison, AMismatchIsWrittenIntoTheBuildDirectory) {
  if (std::getenv("VELMORA_UPDATE_GOLDEN") != nullptr) GTEST_SKIP() << "rewriting golden pictures";
  namespace fs = std::filesystem;
  const fs::path beside = fs::path(VELMORA_SOURCE_DIR) / "tests/golden/chart_all_overlays.actual.png";
  const fs::path built = fs::path(VELMORA_BINARY_DIR) / "golden-actual/chart_all_overlays.actual.png";
  fs::remove(built);
  const platform::Screen blank;
  const std::string message = testing_support::compareWithGolden(blank, 0, 0, 471, 349, "chart_all_overlays.png");
  EXPECT_NE(message.find(built.string()), std::string::npos) << message;
  EXPECT_TRUE(fs::exists(built));
  EXPECT_FALSE(fs::exists(beside));
  fs::remove(built);
}

}  // namespace
