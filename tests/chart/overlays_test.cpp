// The chart overlays: the constant-Q table, the captured label images, the
// drawing of overlay lists and of the Q circles, and function keys served in
// the middle of the Q drawing.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "chart/chart_fixture.h"
#include "platform/font.h"
#include "shell/function_keys.h"

namespace {

using chart_testing::ChartFixture;

struct QRow {
  int column;
  std::array<int16_t, 4> rows;  // Q = 0.5, 1, 2, 5
};

TEST_F(ChartFixture, QArcTableHoldsTheRoundedCircleRows) {
  // Worked by hand: C - sqrt(R^2 - (j - 235)^2) * 0.729; at j = 2 the four
  // circles meet near the chart's left end (172.47, 172.64, 172.89, 173.39),
  // at j = 234 they are at their tops (132.46, 102.43, 67.46, 32.23).
  const std::vector<QRow> rows = {
      {2, {172, 173, 173, 173}}, {100, {145, 123, 95, 63}}, {234, {132, 102, 67, 32}}};
  for (const QRow& r : rows)
    for (int k = 0; k < 4; ++k) EXPECT_EQ(app.chart.qArcTable(r.column, k), r.rows[k]) << "j " << r.column << " k " << k;
}

TEST_F(ChartFixture, LabelImagesAreTheGlyphsFromTheSecondPixelRowOn) {
  const std::array<char, 4> letters = {'Z', 'Y', 'R', 'Q'};
  const std::array<int, 4> colours = {9, 10, 12, 15};
  const std::array<const char*, 4> values = {".5", "1 ", "2 ", "5 "};
  // The glyph of `text` in `colour`, as captured from (0, 1) of text row 1.
  auto expectGlyphs = [](const platform::Image& image, const std::string& text, int colour, int height) {
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < 16; ++x) {
        const int row = y + 1, cell = x / 8;
        const bool lit = row < 14 && cell < static_cast<int>(text.size()) &&
                         (platform::kFont[static_cast<uint8_t>(text[cell])][row] & (0x80 >> (x % 8)));
        EXPECT_EQ(image.pixels[y * 16 + x], lit ? colour : 0) << text << " at " << x << "," << y;
      }
  };
  for (int i = 0; i < 4; ++i) expectGlyphs(app.chart.overlayLabels[i], std::string(1, letters[i]), colours[i], 15);
  for (int i = 0; i < 4; ++i) expectGlyphs(app.chart.qValueLabels[i], values[i], 8, 30);
}

TEST(LabelCapture, LeavesRowOneBlankAndTheTextColourWhite) {
  platform::headless::HeadlessHost host({}, ".", 3600);
  App app(host);
  app.screen.modeReset();
  chart::captureLabelImages(app);
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 16; ++x) EXPECT_EQ(app.screen.at(x, y), 0);
  EXPECT_EQ(app.screen.textColour(), 15);
  EXPECT_FALSE(app.screen.viewportRelative());
}

TEST_F(ChartFixture, OverlayListEntriesAreRowMarkersFromOneThousandAndPixelsBelow) {
  // List 1 (colour bit 2): a pixel before any row marker is on row 0; 1000 is
  // row 1; 999 is a column (off the screen), not a row; entries past the
  // list's length are not drawn.
  const std::vector<int16_t> entries = {5, 1000, 7, 999, 300, 1003, 12, 1010, 20};
  std::copy(entries.begin(), entries.end(), app.chart.overlayLists.begin() + chart::kOverlayListSize);
  app.chart.overlayLength[1] = 6;
  const std::vector<uint8_t> before = frame();
  chart::drawOverlayList(app, 1);
  std::vector<uint8_t> expected = before;
  for (auto [x, y] : std::vector<std::pair<int, int>>{{5, 0}, {7, 1}, {300, 1}, {12, 4}})
    expected[y * platform::kScreenWidth + x] ^= 2;
  EXPECT_EQ(frame(), expected);
}

TEST_F(ChartFixture, EmptyPictureInvertsOnlyTheFrameCorner) {
  // All-zero lists: every entry is pixel (0, 0); 10258 inversions of bit 1
  // leave it as it was, 10239 of bit 2 flip it.
  app.chart.overlayLength = {10257, 10238, 6052};
  chart::drawOverlayList(app, 0);
  EXPECT_EQ(app.screen.at(0, 0), 14);
  chart::drawOverlayList(app, 1);
  EXPECT_EQ(app.screen.at(0, 0), 14 ^ 2);
}

TEST_F(ChartFixture, QCirclesAreMirroredAndLabelled) {
  chart::drawQCircles(app, shell::eventPoint);
  // j = 2: Q = 0.5 at row 172 gives (2, 173) and (2, 175) and their mirror
  // images at column 467; the other three circles at row 173 hit (2, 174)
  // twice each, so it stays off.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{2, 173}, {2, 175}, {467, 173}, {467, 175}})
    EXPECT_EQ(app.screen.at(x, y), 8) << x << "," << y;
  EXPECT_EQ(app.screen.at(2, 174), 0);
  EXPECT_EQ(app.screen.at(467, 174), 0);
  // j = 234, the top and bottom of the Q = 0.5 circle, and beside it.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{234, 133}, {234, 215}, {235, 133}, {235, 215}})
    EXPECT_EQ(app.screen.at(x, y), 8) << x << "," << y;
  // The "Q" label at viewport (408, 18), clear of every circle.
  const platform::Image& q = app.chart.overlayLabels[3];
  for (int y = 0; y < q.height; ++y)
    for (int x = 0; x < q.width; ++x) EXPECT_EQ(app.screen.at(409 + x, 19 + y), q.pixels[y * q.width + x]);
}

TEST_F(ChartFixture, APixelUnderAllFourOverlaysIsWhiteAndGoesBackToBlack) {
  // Screen (234, 133) is on the Q = 0.5 circle; put it in each grid too.
  for (int list = 0; list < 3; ++list) {
    int16_t* entries = &app.chart.overlayLists[list * chart::kOverlayListSize];
    entries[0] = 1000 + 132;
    entries[1] = 234;
    app.chart.overlayLength[list] = 1;
  }
  const std::vector<uint8_t> before = frame();
  for (int overlay : {2, 0, 3, 1}) chart::overlayKey(app, overlay, shell::eventPoint);
  EXPECT_EQ(app.screen.at(234, 133), 15);
  for (int overlay : {0, 3, 1, 2}) {
    EXPECT_NE(app.screen.at(234, 133), 0);
    chart::overlayKey(app, overlay, shell::eventPoint);
  }
  EXPECT_EQ(app.screen.at(234, 133), 0);
  EXPECT_EQ(frame(), before);
}

// Hands over F1 at the 100th look for a function key (in the middle of the Q
// drawing) and keeps the screen as it is two looks later, once F1 has run.
class HostPressingF1Later : public platform::headless::HeadlessHost {
 public:
  HostPressingF1Later() : HeadlessHost({}, ".", 3600) {}
  std::string takeFunctionKey() override {
    ++looks_;
    if (looks_ == 100) return platform::keys::functionKey(1);
    if (looks_ == 102) afterF1 = testing_support::frameOf(*screen());
    return {};
  }
  std::vector<uint8_t> afterF1;

 private:
  int looks_ = 0;
};

// Pixels of the chart area with colour bit 8 set.
int qBitPixels(const std::vector<uint8_t>& frame) {
  int n = 0;
  for (int y = 1; y <= 348; ++y)
    for (int x = 1; x <= 470; ++x) n += (frame[y * platform::kScreenWidth + x] & 8) != 0;
  return n;
}

TEST(QDrawing, AnotherFunctionKeyRunsBetweenTwoColumns) {
  HostPressingF1Later host;
  App app(host);
  chart_testing::prepareChart(app);
  const std::vector<uint8_t> blank = testing_support::frameOf(app.screen);
  shell::armFunctionKeys(app);
  app.shell.functionKeys.pending[3] = true;
  shell::eventPoint(app);

  platform::headless::HeadlessHost plainHost({}, ".", 3600);
  App reference(plainHost);
  chart_testing::prepareChart(reference);
  chart::overlayKey(reference, 0, shell::eventPoint);
  const std::vector<uint8_t> zOnly = testing_support::frameOf(reference.screen);
  chart::overlayKey(reference, 0, shell::eventPoint);
  chart::drawQCircles(reference, shell::eventPoint);
  const std::vector<uint8_t> qOnly = testing_support::frameOf(reference.screen);

  // F1 ran while part of the circles was drawn: its label was already on.
  ASSERT_FALSE(host.afterF1.empty());
  const int zLabelPixels = qBitPixels(zOnly);
  EXPECT_GT(qBitPixels(host.afterF1), zLabelPixels);
  EXPECT_LT(qBitPixels(host.afterF1), qBitPixels(qOnly) / 2 + zLabelPixels);
  for (int y = 19; y < 34; ++y)
    for (int x = 399; x < 415; ++x) {
      const int i = y * platform::kScreenWidth + x;
      EXPECT_EQ(host.afterF1[i], zOnly[i]) << x << "," << y;
    }
  // Both overlays end up on: the Q drawing with the Z label over it.
  const std::vector<uint8_t> both = testing_support::frameOf(app.screen);
  for (size_t i = 0; i < both.size(); ++i) ASSERT_EQ(both[i], qOnly[i] ^ zOnly[i] ^ blank[i]) << i;
}

}  // namespace
