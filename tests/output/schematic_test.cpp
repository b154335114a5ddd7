// The element symbols and the schematic drawing, pixel by pixel against
// golden pictures and hand-worked coordinates, and the "=" view's key wait
// and restore of the chart band.
#include "output/schematic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "state/app.h"
#include "support/golden.h"
#include "support/scenario.h"
#include "ui/chart_area.h"

namespace output {
namespace {

using platform::headless::HeadlessHost;
using platform::ScriptItem;

// The band the schematic covers, in screen pixels.
constexpr int kBandX1 = 0, kBandY1 = 117, kBandX2 = 470, kBandY2 = 232;

// The band as colour indices, for comparing two screens.
std::vector<uint8_t> band(const App& app) {
  std::vector<uint8_t> pixels;
  for (int y = kBandY1; y <= kBandY2; ++y)
    for (int x = kBandX1; x <= kBandX2; ++x) pixels.push_back(app.screen.at(x, y));
  return pixels;
}

std::string compareBandWithGolden(const App& app, const std::string& name) {
  return testing_support::compareWithGolden(app.screen, kBandX1, kBandY1, kBandX2, kBandY2, name);
}

struct Element {
  char kind, connection;
};

// A fresh App with the chart frame drawn and the network given.
class SchematicTest : public ::testing::Test {
 protected:
  SchematicTest() : host({}, "", 60), app(host) { ui::drawFrame(app.screen); }

  void setNetwork(const std::vector<Element>& elements) {
    app.net.elementCount = static_cast<double>(elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
      const int k = static_cast<int>(i) + 1;
      app.net.elemTable(k, model::kKindCode) = static_cast<unsigned char>(elements[i].kind);
      app.net.elemTable(k, model::kConnCode) = static_cast<unsigned char>(elements[i].connection);
    }
  }

  int pixel(int x, int y) const { return app.screen.at(x, y); }

  HeadlessHost host;
  App app;
};

TEST_F(SchematicTest, EveryZLCSymbolAndTwoLinesMatchTheGoldenPicture) {
  setNetwork({{'Z', 'P'}, {'Z', 'S'}, {'L', 'P'}, {'L', 'S'}, {'C', 'P'}, {'C', 'S'}, {'T', '0'}, {'T', '3'}});
  drawSchematic(app);
  EXPECT_EQ(compareBandWithGolden(app, "schematic_all_kinds.png"), "");
}

// Cell 4 is a Z with a connection it has no symbol for (nothing at all);
// cell 5 a line with a connection outside 0..4, drawn in cascade; cells 6..8
// hold no element.
TEST_F(SchematicTest, StubsUnknownCombinationsAndBareCellsMatchTheGoldenPicture) {
  setNetwork({{'T', '1'}, {'T', '2'}, {'T', '4'}, {'Z', 'X'}, {'T', 'x'}});
  drawSchematic(app);
  EXPECT_EQ(compareBandWithGolden(app, "schematic_stubs_and_bare.png"), "");
}

TEST_F(SchematicTest, WithoutElementsTheCellsJoinIntoTwoContinuousRails) {
  drawSchematic(app);
  for (int x = 20; x <= 452; ++x) {
    EXPECT_EQ(pixel(x, 139), 15) << x;
    EXPECT_EQ(pixel(x, 209), 15) << x;
  }
  EXPECT_EQ(pixel(19, 139), 0);
  EXPECT_EQ(pixel(453, 209), 0);
  // Nothing else in colour 15 inside the frame; the frame in colour 14.
  int white = 0;
  for (int y = 119; y <= 230; ++y)
    for (int x = 9; x <= 461; ++x) white += pixel(x, y) == 15;
  EXPECT_EQ(white, 2 * 433);
  EXPECT_EQ(pixel(8, 118), 14);
  EXPECT_EQ(pixel(462, 231), 14);
  EXPECT_EQ(pixel(7, 150), 0);
}

struct Probe {
  int x, y, colour;
};

void expectProbes(const App& app, const std::vector<Probe>& probes) {
  for (const Probe& p : probes) EXPECT_EQ(app.screen.at(p.x, p.y), p.colour) << "(" << p.x << "," << p.y << ")";
}

TEST_F(SchematicTest, SeriesCapacitorPlatesAndBoxedParallelInductor) {
  setNetwork({{'C', 'S'}, {'L', 'P'}});
  drawSchematic(app);
  expectProbes(app, {
                        // the plates of cell 1 at x = 44 and 50, the rail broken between them
                        {44, 132, 15}, {44, 146, 15}, {50, 132, 15}, {50, 146, 15},
                        {44, 131, 0}, {44, 147, 0}, {45, 139, 0}, {49, 139, 0},
                        {43, 139, 15}, {51, 139, 15},
                        // the inductor's box centred at x = 101, its leads to both rails
                        {101, 140, 15}, {101, 153, 15}, {96, 154, 15}, {106, 194, 15},
                        {101, 195, 15}, {101, 208, 15}, {101, 174, 0},
                        // the small L inside it
                        {99, 172, 15}, {99, 176, 15}, {103, 176, 15}, {100, 172, 0},
                        // cell 3 is bare
                        {128, 139, 15}, {155, 160, 0},
                    });
}

TEST_F(SchematicTest, ParallelStubsOpenAndShorted) {
  setNetwork({{'T', '3'}, {'T', '4'}});
  const int x1 = 20, x2 = 74;
  drawSchematic(app);
  expectProbes(app, {
                        // cell 1: the stub between y = 171 and 177, open at x0 + 48
                        {x1 + 10, 150, 15}, {x1 + 10, 190, 15}, {x1 + 10, 174, 0},
                        {x1 + 48, 171, 15}, {x1 + 48, 177, 15}, {x1 + 49, 171, 0},
                        {x1 + 48, 174, 0}, {x1 + 44, 169, 0},
                        // cell 2: the short at x0 + 44, from y = 169 to 179
                        {x2 + 44, 169, 15}, {x2 + 44, 174, 15}, {x2 + 44, 179, 15},
                        {x2 + 44, 168, 0}, {x2 + 44, 180, 0},
                    });
}

TEST_F(SchematicTest, KindsWithoutSymbolLeaveTheirCellEmpty) {
  setNetwork({{'Q', 'S'}, {'L', '0'}, {' ', ' '}});
  drawSchematic(app);
  for (int y = 119; y <= 230; ++y)
    for (int x = 20; x < 20 + 3 * 54; ++x) ASSERT_EQ(pixel(x, y), 0) << x << "," << y;
  EXPECT_EQ(pixel(20 + 3 * 54, 139), 15);  // cell 4, bare, starts there
}

TEST_F(SchematicTest, StoredCodesThatAreNoCharactersDrawNothing) {
  setNetwork({});
  app.net.elementCount = 2;
  app.net.elemTable(1, model::kKindCode) = std::numeric_limits<double>::quiet_NaN();
  app.net.elemTable(2, model::kKindCode) = 84 + 65536.0;
  drawSchematic(app);
  EXPECT_EQ(pixel(30, 139), 0);
  EXPECT_EQ(pixel(90, 209), 0);
  EXPECT_EQ(pixel(140, 209), 15);
}

TEST_F(SchematicTest, ASymbolIsDrawnInScreenPixelsAndTheViewportIsKept) {
  ui::setChartViewport(app.screen);
  drawElementSymbol(app, 'C', 'S', 20, 129);
  EXPECT_EQ(pixel(44, 132), 15);
  EXPECT_EQ(pixel(45, 133), 0);
  EXPECT_EQ(pixel(74, 209), 15);  // the bottom rail ends at x0 + 54
  EXPECT_EQ(pixel(75, 209), 0);
  EXPECT_EQ(app.screen.viewportX1(), 1);
  EXPECT_EQ(app.screen.viewportY2(), 348);
  EXPECT_TRUE(app.screen.viewportRelative());
}

// A chart band full of detail: every pixel of the screen a different colour.
void fillWithPattern(App& app) {
  app.screen.setViewportWholeScreen();
  uint32_t seed = 12345;
  for (int y = 0; y < platform::kScreenHeight; ++y)
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      seed = seed * 1103515245u + 12345u;
      app.screen.setPixel(x, y, static_cast<int>(seed >> 16) & 15);
    }
  ui::setChartViewport(app.screen);
}

// An App whose host types `keys`, over the patterned screen.
struct ViewRun {
  explicit ViewRun(const std::vector<std::string>& keys) : host(script(keys), "", 60), app(host) {
    fillWithPattern(app);
  }
  static std::vector<ScriptItem> script(const std::vector<std::string>& keys) {
    std::vector<ScriptItem> items;
    for (const std::string& k : keys) items.push_back({k, 0});
    return items;
  }
  HeadlessHost host;
  App app;
};

TEST(SchematicView, AnyKeyButWClosesItAndPutsTheChartBackExactly) {
  for (const std::string& key : {std::string("x"), std::string("\r"), std::string("\x1b"), std::string("w"),
                                 std::string("="), platform::keys::extended(platform::keys::kScanUp)}) {
    ViewRun run({key, "!"});
    const std::vector<uint8_t> before = testing_support::frameOf(run.app.screen);
    schematicView(run.app);
    EXPECT_EQ(testing_support::frameOf(run.app.screen), before) << static_cast<int>(key.back());
    EXPECT_EQ(run.app.screen.viewportX1(), 1);
    EXPECT_EQ(run.app.screen.viewportY1(), 1);
    EXPECT_EQ(run.app.screen.viewportX2(), 470);
    EXPECT_EQ(run.app.screen.viewportY2(), 348);
    EXPECT_TRUE(run.app.screen.viewportRelative());
    EXPECT_FALSE(run.host.scriptUsedUp()) << "the key after the closing one is left";
  }
}

TEST(SchematicView, WKeepsTheSchematicShown) {
  ViewRun shown({"W"});
  EXPECT_THROW(schematicView(shown.app), platform::HostEnded);  // still waiting when the script ends

  ViewRun drawn({});
  drawSchematic(drawn.app);
  EXPECT_EQ(band(shown.app), band(drawn.app));

  ViewRun closed({"W", "W", "q"});
  const std::vector<uint8_t> before = testing_support::frameOf(closed.app.screen);
  schematicView(closed.app);
  EXPECT_EQ(testing_support::frameOf(closed.app.screen), before);
}

TEST(SchematicView, FunctionKeysWaitTillItHasClosed) {
  ViewRun run({platform::keys::functionKey(6), "x"});
  run.app.shell.functionKeys.armed = true;
  const std::vector<uint8_t> before = testing_support::frameOf(run.app.screen);
  schematicView(run.app);
  EXPECT_TRUE(run.app.shell.functionKeys.pending[5]);
  EXPECT_TRUE(run.host.scriptUsedUp());
  EXPECT_EQ(testing_support::frameOf(run.app.screen), before);
}

}  // namespace
}  // namespace output
