// The mouse as a user meets it: a click in the chart puts the cursor on that
// pixel (held to the unit circle's box), a click on an element's panel line
// or strip entry selects it as F6 does, the wheel tunes it as the tuning
// keys do, and nothing of it acts while a dialog is open.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "shell/state_json.h"
#include "support/scenario.h"

namespace {

using testing_support::frameOf;
using testing_support::kEnglish50at145;
using testing_support::runKeys;

const std::string kLMatch = kEnglish50at145 + "II10<Enter>X0<Enter><F8>L0.022<Enter>S<F8>C43.9<Enter>P";

// Pixel rows of text row `row`, a pixel inside it.
int rowPixel(int row) { return (row - 1) * 14 + 6; }

TEST(Mouse, AClickInTheChartPutsTheCursorThereWithinItsLimits) {
  // Screen pixel (x, y) is viewport pixel (x - 1, y - 1); the cursor stays
  // within x 2..466, y 1..345.
  for (const auto& [x, y, cx, cy] : {std::tuple{235, 174, 234, 173}, std::tuple{1, 1, 2, 1},
                                     std::tuple{470, 348, 466, 345}, std::tuple{470, 1, 466, 1},
                                     std::tuple{1, 348, 2, 345}, std::tuple{101, 51, 100, 50}}) {
    const auto run = runKeys(kLMatch + "<click:" + std::to_string(x) + "," + std::to_string(y) + ">");
    EXPECT_EQ(run->app.chart.cursorX, cx) << x << "," << y;
    EXPECT_EQ(run->app.chart.cursorY, cy) << x << "," << y;
    // Its readout is the one the arrow keys would have left there.
    EXPECT_EQ(run->app.readout.readoutGammaRe, (cx - 234) / 232.0);
    EXPECT_EQ(run->app.readout.readoutGammaIm, -(cy - 173) / 172.0);
  }
  // The same pixel reached with the arrow keys leaves the same screen.
  std::string arrows;
  for (int i = 0; i < 10; ++i) arrows += "<Right>";
  for (int i = 0; i < 5; ++i) arrows += "<Up>";
  const auto byKeys = runKeys(kLMatch + arrows);
  const auto byClick = runKeys(kLMatch + "<click:245,169>");
  EXPECT_EQ(frameOf(byClick->app.screen), frameOf(byKeys->app.screen));
  EXPECT_EQ(shell::stateJson(byClick->app), shell::stateJson(byKeys->app));
}

TEST(Mouse, ClicksOutsideTheChartAndItsLinesDoNothing) {
  const auto still = runKeys(kLMatch);
  for (const std::string& click : std::vector<std::string>{"<click:0,0>", "<click:471,100>", "<click:639,349>", "<click:-5,-5>",
                                  "<click:700,100>", "<click:500," + std::to_string(rowPixel(15)) + ">",
                                  "<click:300," + std::to_string(350 + rowPixel(3)) + ">", "<rclick:100,100>",
                                  "<wheel:100,100,3>", "<click:5,2000>"}) {
    const auto run = runKeys(kLMatch + click);
    EXPECT_EQ(frameOf(run->app.screen), frameOf(still->app.screen)) << click;
    EXPECT_EQ(shell::stateJson(run->app), shell::stateJson(still->app)) << click;
    EXPECT_EQ(run->host.beeps(), still->host.beeps()) << click;
  }
}

TEST(Mouse, AClickOnAnElementsLineOrStripEntrySelectsItAsF6Does) {
  const auto byKeys = runKeys(kLMatch + "<F6><F6>");
  for (const std::string& click : std::vector<std::string>{"<click:480," + std::to_string(rowPixel(14)) + ">",
                                  "<click:639," + std::to_string(rowPixel(14)) + ">",
                                  "<click:" + std::to_string(40 * 8 + 4) + "," + std::to_string(350 + rowPixel(2)) + ">",
                                  "<F6><click:500," + std::to_string(rowPixel(14)) + ">"}) {
    const auto run = runKeys(kLMatch + click);
    EXPECT_EQ(run->app.net.selectedElement, 2) << click;
    EXPECT_EQ(frameOf(run->app.screen), frameOf(byKeys->app.screen)) << click;
    EXPECT_EQ(shell::stateJson(run->app), shell::stateJson(byKeys->app)) << click;
  }
}

TEST(Mouse, TheWheelTunesAsTheTuningKeysDo) {
  const int row13 = rowPixel(13), row14 = rowPixel(14);
  const int strip1 = 350 + rowPixel(2), strip2x = 40 * 8 + 20;
  for (const auto& [wheel, keys] :
       {std::pair{"<wheel:500," + std::to_string(row13) + ",3>", std::string("AAA")},
        std::pair{"<wheel:500," + std::to_string(row14) + ",-2>", std::string("XX")},
        std::pair{"<shift-wheel:500," + std::to_string(row13) + ",2>", std::string("aa")},
        std::pair{"<wheel:10," + std::to_string(strip1) + ",1><wheel:10," + std::to_string(strip1) + ",1>",
                  std::string("AA")},
        std::pair{"<wheel:" + std::to_string(strip2x) + "," + std::to_string(strip1) + ",-1>", std::string("X")},
        std::pair{"<F6><wheel:500," + std::to_string(row14) + ",1>", std::string("<F6>S")}}) {
    const auto byWheel = runKeys(kLMatch + wheel);
    const auto byKeys = runKeys(kLMatch + keys);
    EXPECT_EQ(shell::stateJson(byWheel->app), shell::stateJson(byKeys->app)) << wheel;
    EXPECT_EQ(frameOf(byWheel->app.screen), frameOf(byKeys->app.screen)) << wheel;
  }
}

TEST(Mouse, NothingActsWhileADialogIsOpen) {
  // A click and a wheel notch typed into the f0 prompt and the element
  // editor are dropped: the dialogs end as the keys alone end them.
  const std::string click = "<click:100,100><wheel:500," + std::to_string(rowPixel(13)) + ",5>";
  for (const auto& [withMouse, without] :
       {std::pair{kLMatch + "<F5>" + click + "100<Enter>", kLMatch + "<F5>100<Enter>"},
        std::pair{kLMatch + "<F8>" + click + "L0.1<Enter>" + click + "S", kLMatch + "<F8>L0.1<Enter>S"}}) {
    const auto a = runKeys(withMouse), b = runKeys(without);
    EXPECT_EQ(shell::stateJson(a->app), shell::stateJson(b->app)) << withMouse;
    EXPECT_EQ(frameOf(a->app.screen), frameOf(b->app.screen)) << withMouse;
  }
}

TEST(Mouse, ARightClickOnAnElementEditsThatElement) {
  const auto run = runKeys(kLMatch + "<rclick:500," + std::to_string(rowPixel(13)) + ">C10<Enter>P");
  EXPECT_EQ(run->app.net.elementCount, 2);
  EXPECT_EQ(model::kindCode(run->app.net, 1), 'C');
  EXPECT_EQ(model::mainValue(run->app.net, 1), 10);
}

TEST(Mouse, TheScriptRefusesABadMouseItem) {
  for (const std::string& bad : std::vector<std::string>{"<click:1>", "<click:a,b>", "<wheel:1,2>", "<click:1,2,3>", "<wheel:1,2,x>"}) {
    const auto run = runKeys(bad);
    EXPECT_FALSE(run->error.empty()) << bad;
  }
}

}  // namespace
