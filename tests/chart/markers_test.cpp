// The marker images, recorded end points with their limits and erase key,
// and the T circles.
#include <gtest/gtest.h>

// Lanes4 values pass between inline functions only (see model/lanes.h).
#pragma GCC diagnostic ignored "-Wpsabi"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chart/chart_fixture.h"
#include "chart/circle_points.h"
#include "chart/markers.h"
#include "model/lanes.h"
#include "platform/headless/captures.h"
#include "shell/function_keys.h"

namespace {

using chart_testing::ChartFixture;

// An arc's pixel offsets stand for the toggles of its points: each must be
// the pixel toggleChartPixel changes (rounded halves to even, the viewport
// plus one, nothing off the screen), alike for one point and for lanes.
TEST(ChartPixelOffset, IsThePixelTheToggleChanges) {
  const double values[] = {-2.5, -1.5000001, -1.5, -1.4999999, -0.5, -0.0, 0, 0.5, 1.5, 2.5, 172.5, 347.5,
                           348.4999, 348.5, 348.50001, 349.4, 349.5, 637.5, 638.4999, 638.5, 638.50001, 639.5,
                           32767.5, 1e300, -1e300, INFINITY, -INFINITY, NAN};
  for (const double x : values)
    for (const double y : values) {
      platform::Screen screen;
      const std::vector<uint8_t> before(screen.pixels(), screen.pixels() + platform::kScreenWidth * platform::kScreenHeight);
      model::toggleChartPixel(screen, x, y, 15);
      int32_t want = model::kArcPixelOffscreen;
      for (size_t i = 0; i < before.size(); ++i)
        if (screen.pixels()[i] != before[i]) want = static_cast<int32_t>(i);
      const std::string at = std::to_string(x) + ", " + std::to_string(y);
      EXPECT_EQ(model::chartPixelOffsetOf(x, y), want) << at;
      const model::Lanes two = model::chartPixelOffsetOf(model::Lanes{x, 0}, model::Lanes{y, 0});
      EXPECT_EQ(two[0], want) << at;
      const model::Lanes4 four = model::chartPixelOffsetOf(model::Lanes4{0, 0, 0, x}, model::Lanes4{0, 0, 0, y});
      EXPECT_EQ(four[3], want) << at;
    }
}

TEST_F(ChartFixture, MarkerImagesAreCapturedAndTheChartAreaCleared) {
  app.screen.fillBox(0, 0, 469, 347, 6);  // anything drawn before goes
  chart::captureMarkerImages(app);
  const std::vector<std::pair<const platform::Image*, int>> dots = {{&app.chart.circleImage, 2},
                                                                   {&app.chart.cursorImage, 15},
                                                                   {&app.chart.endMarkerImage, 14},
                                                                   {&app.chart.markImage, 10}};
  for (const auto& [image, colour] : dots) {
    ASSERT_EQ(image->width, 1);
    ASSERT_EQ(image->height, 1);
    EXPECT_EQ(image->pixels[0], colour);
  }
  const platform::Image& start = app.chart.startMarkerImage;
  ASSERT_EQ(start.width, 3);
  ASSERT_EQ(start.height, 3);
  EXPECT_EQ(start.pixels, (std::vector<uint8_t>{12, 12, 12, 12, 0, 12, 12, 12, 12}));
  for (int y = 0; y < platform::kScreenHeight; ++y)
    for (int x = 0; x < 472; ++x) {
      const bool frame = x == 0 || y == 0 || x == 471 || y == 349;
      ASSERT_EQ(app.screen.at(x, y), frame ? 14 : 0) << x << "," << y;
    }
}

// Draws a path ending at (x, y) (its last point inverts all four bits there)
// and records the end point.
bool recordAt(App& app, double x, double y) {
  app.net.markX = x;
  app.net.markY = y;
  model::invertAll(app.screen, x, y);
  return chart::recordEndPoint(app);
}

TEST_F(ChartFixture, AnEndPointStayingOnOnePixelIsRecordedOnce) {
  EXPECT_FALSE(recordAt(app, 100, 50));
  // The next evaluation erases the path and draws it again to the same
  // pixel, which now carries the mark.
  for (int step = 0; step < 3; ++step) {
    model::invertAll(app.screen, 100, 50);
    app.net.markX = 100.2;
    app.net.markY = 49.9;
    model::invertAll(app.screen, app.net.markX, app.net.markY);
    EXPECT_FALSE(chart::recordEndPoint(app));
  }
  EXPECT_EQ(app.chart.markCount, 1);
  EXPECT_EQ(app.chart.markBuffer(0, 0), 100);
  EXPECT_EQ(app.chart.markBuffer(0, 1), 50);
}

TEST_F(ChartFixture, PointsOnTheQOverlayAreSkippedAndOffTheChartAreKept) {
  chart::drawQCircles(app, shell::eventPoint);
  EXPECT_FALSE(recordAt(app, 233, 132));  // screen (234, 133): Q = 0.5
  EXPECT_EQ(app.chart.markCount, 0);
  // Viewport x 470 is the frame column: it reads -1, is recorded but not
  // marked, and the erase key inverts it on the frame directly.
  EXPECT_FALSE(recordAt(app, 470, 200));
  EXPECT_EQ(app.chart.markCount, 1);
  EXPECT_EQ(app.screen.at(471, 201), 14 ^ 15);
  chart::eraseRecordedPoints(app);
  EXPECT_EQ(app.screen.at(471, 201), 14 ^ 15 ^ 10);
}

struct FarPoint {
  double x, y;
  int storedX, storedY;
};

// A point however far off is stored and counted, held to the buffer's 16-bit
// range; "^" finds nothing on the screen to invert there, while the points
// on the chart between them go and come back.
TEST_F(ChartFixture, PointsFarOffAreStoredAtTheEdgeOfTheBufferRangeAndCounted) {
  const FarPoint points[] = {
      {100, 50, 100, 50},
      {232000466, 173, 32767, 173},  // a pixel beyond +-32767 in x
      {200, -5e9, 200, -32768},
      {32766.5, 60, 32766, 60},  // halves to even, inside the range
      {32767.4, 61, 32767, 61},
      {32767.5, 62, 32767, 62},  // rounds to 32768: the edge
      {-32767.6, 63, -32768, 63},
      {-32768.5, 64, -32768, 64},
      {-32768.6, 65, -32768, 65},
      {1e300, -1e300, 32767, -32768},
      {120, 70, 120, 70},
      {INFINITY, 10, 32767, 10},
      {10, -INFINITY, 10, -32768},
  };
  const std::vector<uint8_t> blank = frame();
  for (const FarPoint& p : points) EXPECT_FALSE(recordAt(app, p.x, p.y)) << p.x << ", " << p.y;
  ASSERT_EQ(app.chart.markCount, std::size(points));
  for (size_t i = 0; i < std::size(points); ++i) {
    EXPECT_EQ(app.chart.markBuffer(static_cast<int>(i), 0), points[i].storedX) << i;
    EXPECT_EQ(app.chart.markBuffer(static_cast<int>(i), 1), points[i].storedY) << i;
  }
  // Only the two points on the chart changed it: the path inverted all four
  // bits and the mark two of them.
  std::vector<uint8_t> marked = blank;
  for (const auto& [x, y] : {std::pair{100, 50}, std::pair{120, 70}})
    marked[static_cast<size_t>((y + 1) * platform::kScreenWidth + x + 1)] ^= 15 ^ 10;
  EXPECT_EQ(frame(), marked);
  chart::eraseRecordedPoints(app);
  std::vector<uint8_t> erased = blank;
  for (const auto& [x, y] : {std::pair{100, 50}, std::pair{120, 70}})
    erased[static_cast<size_t>((y + 1) * platform::kScreenWidth + x + 1)] ^= 15;
  EXPECT_EQ(frame(), erased);
  chart::eraseRecordedPoints(app);
  EXPECT_EQ(frame(), marked);

  // A coordinate that is not a number has no place: nothing is recorded.
  EXPECT_FALSE(recordAt(app, NAN, 100));
  EXPECT_FALSE(recordAt(app, 100, NAN));
  EXPECT_EQ(app.chart.markCount, std::size(points));
}

TEST_F(ChartFixture, TheBufferIsFullAtFiveThousandAndEraseInvertsExactlyThose) {
  int fullAt = 0;
  std::vector<int> beepsAt;  // the point counts at which a beep sounded
  double warningSeconds = 0;
  for (int i = 0; i < 5000 && !fullAt; ++i) {
    const int beeps = host.beeps();
    const double before = host.now();
    if (recordAt(app, 10 + i % 100, 10 + i / 100)) fullAt = i + 1;
    for (int b = beeps; b < host.beeps(); ++b) beepsAt.push_back(i + 1);
    if (i + 1 < 5000) EXPECT_EQ(host.now(), before) << i + 1;
    else warningSeconds = host.now() - before;
  }
  EXPECT_EQ(fullAt, 5000);
  EXPECT_EQ(app.chart.markCount, 5000);
  // A beep at 4000, 4500 and 4999 points, and the warning's own at 5000,
  // which then stays two seconds.
  EXPECT_EQ(beepsAt, (std::vector<int>{4000, 4500, 4999, 5000}));
  EXPECT_EQ(warningSeconds, 2);
  // "    Buffer full    " in colour 12 from row 23, column 60.
  std::string message;
  for (int col = 60; col < 79; ++col) message += static_cast<char>(platform::headless::cellCode(app.screen, 23, col));
  EXPECT_EQ(message, "    Buffer full    ");
  int lit = 0;
  for (int y = 14 * 22; y < 14 * 23; ++y)
    for (int x = 8 * 63; x < 8 * 64; ++x) lit = std::max<int>(lit, app.screen.at(x, y));
  EXPECT_EQ(lit, 12);
  EXPECT_EQ(app.screen.textColour(), 15);

  // Each recorded pixel is 15 XOR 10; "^" takes the marks off those and only
  // those, and a second "^" puts them back.
  auto chartArea = [this] {
    std::vector<uint8_t> area;
    for (int y = 0; y < 348; ++y)
      for (int x = 0; x < 470; ++x) area.push_back(static_cast<uint8_t>(viewportPixel(x, y)));
    return area;
  };
  const std::vector<uint8_t> marked = chartArea();
  chart::eraseRecordedPoints(app);
  std::vector<uint8_t> expected = marked;
  for (int i = 0; i < 5000; ++i) expected[(10 + i / 100) * 470 + 10 + i % 100] ^= 10;
  EXPECT_EQ(chartArea(), expected);
  for (int i = 0; i < 5000; ++i) EXPECT_EQ(expected[(10 + i / 100) * 470 + 10 + i % 100], 15);
  chart::eraseRecordedPoints(app);
  EXPECT_EQ(chartArea(), marked);
}

// The T key with the readouts showing (re, im).
void circleKeyAt(App& app, double re, double im) {
  app.readout.readoutGammaRe = re;
  app.readout.readoutGammaIm = im;
  chart::circleKey(app);
}

TEST_F(ChartFixture, TwiceTAtOnePointLeavesNoDot) {
  const std::vector<uint8_t> before = frame();
  circleKeyAt(app, 0.3, -0.2);
  EXPECT_EQ(app.chart.circleState, 1);
  EXPECT_EQ(viewportPixel(304, 207), 2);  // (232 * 0.3 + 234, 173 + 172 * 0.2), rounded
  circleKeyAt(app, 0.3, -0.2);
  EXPECT_EQ(app.chart.circleState, 0);
  EXPECT_EQ(frame(), before);
}

TEST_F(ChartFixture, TwiceTAtTwoPointsDrawsTheCircleAndTRemovesOnlyTheCircle) {
  circleKeyAt(app, 0.25, 0.25);
  const std::vector<uint8_t> dotOnly = frame();
  circleKeyAt(app, 0.625, 0.75);  // radius sqrt(0.375^2 + 0.5^2) = 0.625
  EXPECT_EQ(app.chart.circleState, 0);
  EXPECT_EQ(app.chart.circleRadius, 0.625);
  EXPECT_EQ(app.chart.circlePoints, 562);
  const std::vector<uint8_t> withCircle = frame();
  int drawn = 0;
  for (int y = 0; y < 348; ++y)
    for (int x = 0; x < 470; ++x) {
      if (withCircle[(y + 1) * platform::kScreenWidth + x + 1] == dotOnly[(y + 1) * platform::kScreenWidth + x + 1])
        continue;
      ++drawn;
      EXPECT_EQ(viewportPixel(x, y), 2);
      const double off = std::hypot((x - 234) / 232.0 - 0.25, (173 - y) / 172.0 - 0.25) - 0.625;
      EXPECT_LT(std::abs(off), 0.006) << x << "," << y;
    }
  EXPECT_GT(drawn, 400);
  EXPECT_EQ(viewportPixel(292, 130), 2);  // the centre dot stays

  chart::drawCircle(app);
  EXPECT_EQ(frame(), dotOnly);
  chart::drawCircle(app);
  EXPECT_EQ(frame(), withCircle);
}

TEST_F(ChartFixture, CirclesTooSmallOrWhollyOffTheScreenDrawNothing) {
  circleKeyAt(app, 0, 0);
  const std::vector<uint8_t> dotOnly = frame();
  circleKeyAt(app, 0.001, 0);  // 900 * 0.001 = 0.9: no points
  EXPECT_EQ(app.chart.circlePoints, 0);
  EXPECT_EQ(frame(), dotOnly);
  circleKeyAt(app, 0.5, 0);
  const std::vector<uint8_t> secondDot = frame();
  circleKeyAt(app, 1e5, 0);  // every dot far beyond the screen
  EXPECT_GT(app.chart.circlePoints, 8e7);
  EXPECT_EQ(frame(), secondDot);
}

// Every dot of the circle computed and put, one after the other.
void walkWholeCircle(App& app, const chart::CircleDots& circle) {
  for (double k = 1; k <= circle.points; ++k) {
    const chart::DotPosition dot = chart::circleDotPosition(circle, k);
    chart::putMarker(app.screen, app.chart.circleImage, dot.x, dot.y);
  }
}

// How many dots drawing the circle computes.
double dotsComputed(const chart::CircleDots& circle) {
  double dots = 0;
  for (const chart::DotRange& r : chart::circleDotRanges(circle, {-1, -1, 638, 348})) {
    EXPECT_LE(r.first, r.last);
    dots += r.last - r.first + 1;
  }
  return dots;
}

TEST_F(ChartFixture, ACircleDrawsTheDotsOfTheWholeWalkAndComputesOnlyThoseOnTheScreen) {
  struct Case {
    double centreRe, centreIm, radius;
    double mostDots;  // dots computed at most
  };
  // On the chart, partly off it, round it, and far off with only an arc on
  // the screen (the right-hand end of the circle, where its dots wrap from
  // the last to the first, at the top, at the bottom-left corner). The
  // fourth is the circle of the start "II-49.991<Enter>X0<Enter>" and
  // T<Left>T: 9 999 096 dots, 0.3 s a press before.
  const Case cases[] = {
      {0.25, 0.25, 0.625, 600},  {1.5, -0.3, 1.7, 1600},       {0, 0, 1.2, 1100},
      {-11110.1, 0, 11110.1 - 0.0043, 2000}, {0.2, -3000, 3000.5, 2000},
      {-4000, -3000, 5000 - 1.2, 2000},
  };
  const std::vector<uint8_t> empty = frame();
  for (const Case& c : cases) {
    const chart::CircleDots circle{c.centreRe, c.centreIm, c.radius, std::floor(900 * c.radius), app.net.piValue};
    SCOPED_TRACE(c.radius);
    app.chart.circleCentreRe = c.centreRe;
    app.chart.circleCentreIm = c.centreIm;
    app.chart.circleRadius = c.radius;
    app.chart.circlePoints = circle.points;
    chart::drawCircle(app);
    const std::vector<uint8_t> drawn = frame();
    EXPECT_NE(drawn, empty);
    chart::drawCircle(app);
    EXPECT_EQ(frame(), empty);

    walkWholeCircle(app, circle);
    EXPECT_EQ(frame(), drawn);
    walkWholeCircle(app, circle);
    EXPECT_LE(dotsComputed(circle), c.mostDots);
  }
}

TEST_F(ChartFixture, AHugeCircleComputesAFewHundredDotsAndDrawsItsArc) {
  // 9e13 dots: a walk over all of them would take days.
  const chart::CircleDots circle{1e11 + 0.2, 0, 1e11, std::floor(900 * 1e11), app.net.piValue};
  EXPECT_LE(dotsComputed(circle), 2000);
  app.chart.circleCentreRe = circle.centreRe;
  app.chart.circleRadius = circle.radius;
  app.chart.circlePoints = circle.points;
  chart::drawCircle(app);
  // The arc is the vertical line through Gr = 0.2, viewport x 280.4.
  int onLine = 0, elsewhere = 0;
  for (int y = 0; y < 348; ++y)
    for (int x = 0; x < 470; ++x)
      if (viewportPixel(x, y) == 2) ++(x == 280 ? onLine : elsewhere);
  EXPECT_GT(onLine, 250);  // dots 1.2 rows apart
  EXPECT_EQ(elsewhere, 0);
  // Past 2^53 dots a double cannot count them: nothing is drawn.
  EXPECT_TRUE(chart::circleDotRanges({0, 0, 1e14, 1e17, app.net.piValue}, {0, 0, 469, 347}).empty());
}

}  // namespace
