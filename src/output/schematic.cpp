// The element symbols, the schematic band and the "=" view.
#include "output/schematic.h"

#include <vector>

#include "output/hardcopy.h"
#include "output/whole_screen_viewport.h"
#include "platform/whole_number.h"
#include "state/app.h"
#include "ui/chart_area.h"
#include "ui/keyboard.h"

namespace output {

namespace {

// A line of a symbol, relative to the symbol origin.
struct Segment {
  int x1, y1, x2, y2;
};
using Segments = std::vector<Segment>;

constexpr int kSymbolColour = 15;

// Every symbol stands on the full-width bottom rail.
const Segment kBottomRail = {0, 80, 54, 80};
const Segments kTopRail = {{0, 10, 54, 10}};

const Segments kParallelBox = {{0, 10, 54, 10},  {27, 10, 27, 25}, {22, 25, 32, 25}, {22, 65, 32, 65},
                               {22, 25, 22, 65}, {32, 25, 32, 65}, {27, 65, 27, 80}};
const Segments kSeriesBox = {{0, 10, 7, 10}, {47, 10, 54, 10}, {7, 7, 7, 13},
                             {47, 7, 47, 13}, {7, 7, 47, 7},   {7, 13, 47, 13}};
// The small "L" written into a box.
const Segments kParallelBoxL = {{25, 43, 25, 47}, {25, 47, 29, 47}};
const Segments kSeriesBoxL = {{26, 9, 26, 11}, {26, 11, 28, 11}};
const Segments kParallelPlates = {
    {0, 10, 54, 10}, {27, 10, 27, 43}, {17, 43, 37, 43}, {17, 47, 37, 47}, {27, 47, 27, 80}};
const Segments kSeriesPlates = {{0, 10, 24, 10}, {30, 10, 54, 10}, {24, 3, 24, 17}, {30, 3, 30, 17}};
// A line in cascade: a thin box in the top rail, its shield grounded.
const Segments kCascadeLine = {{0, 10, 7, 10},  {47, 10, 54, 10}, {7, 8, 7, 12},    {47, 8, 47, 12},
                               {7, 8, 47, 8},   {7, 12, 47, 12},  {7, 16, 47, 16},  {27, 16, 27, 80}};
const Segments kSeriesStub = {{0, 10, 24, 10}, {30, 10, 54, 10}, {24, 10, 24, 50}, {30, 10, 30, 50}};
const Segments kSeriesStubShort = {{22, 45, 32, 45}};
const Segments kParallelStub = {
    {0, 10, 54, 10}, {10, 10, 10, 42}, {10, 80, 10, 48}, {10, 42, 48, 42}, {10, 48, 48, 48}};
const Segments kParallelStubShort = {{44, 40, 44, 50}};

Segments joined(Segments first, const Segments& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The segments of a symbol besides the bottom rail; none for a combination
// without a symbol.
Segments symbolSegments(char kind, char connection) {
  const bool series = connection == 'S', parallel = connection == 'P';
  switch (kind) {
    case 'Z':
      if (series) return kSeriesBox;
      if (parallel) return kParallelBox;
      break;
    case 'L':
      if (series) return joined(kSeriesBox, kSeriesBoxL);
      if (parallel) return joined(kParallelBox, kParallelBoxL);
      break;
    case 'C':
      if (series) return kSeriesPlates;
      if (parallel) return kParallelPlates;
      break;
    case 'T':
      switch (connection) {
        case '0': return kCascadeLine;
        case '1': return kSeriesStub;
        case '2': return joined(kSeriesStub, kSeriesStubShort);
        case '3': return kParallelStub;
        case '4': return joined(kParallelStub, kParallelStubShort);
        default: break;
      }
      break;
    case kEmptyPosition: return kTopRail;
    default: break;
  }
  return {};
}

// The band under the schematic, in screen pixels.
constexpr int kBandX1 = 0, kBandY1 = 117, kBandX2 = 470, kBandY2 = 232;

// The letter a stored kind or connection code stands for; '\0' for a value
// that is not a character code.
char letterOf(double code) {
  const bool isCharacterCode = platform::isWholeNumberIn(code, 1, 255);
  return isCharacterCode ? static_cast<char>(static_cast<unsigned char>(code)) : '\0';
}

// Elements the schematic has cells for: a count outside 0..8 is kept to it.
int cellsWithElements(double elementCount) {
  if (!(elementCount > 0)) return 0;
  return elementCount >= model::kMaxElements ? model::kMaxElements : static_cast<int>(elementCount);
}

}  // namespace

void drawElementSymbol(App& app, char kind, char connection, int x0, int y0) {
  const Segments segments = symbolSegments(kind, connection);
  if (segments.empty()) return;
  const WholeScreenViewport wholeScreen(app.screen);
  auto draw = [&](const Segment& s) {
    app.screen.line(x0 + s.x1, y0 + s.y1, x0 + s.x2, y0 + s.y2, kSymbolColour);
  };
  draw(kBottomRail);
  for (const Segment& s : segments) draw(s);
}

void saveChartBand(App& app) {
  const WholeScreenViewport wholeScreen(app.screen);
  app.screen.capture(kBandX1, kBandY1, kBandX2, kBandY2, app.shell.chartSaveMiddle);
}

void restoreChartBand(App& app) {
  app.screen.setViewportWholeScreen();
  app.screen.put(kBandX1, kBandY1, app.shell.chartSaveMiddle, platform::PutMode::Plain);
  ui::setChartViewport(app.screen);
}

void clearSchematicBand(App& app) {
  const WholeScreenViewport wholeScreen(app.screen);
  app.screen.fillBox(7, 117, 463, 232, 0);
  app.screen.rect(8, 118, 462, 231, 14);
}

void drawSchematic(App& app) {
  clearSchematicBand(app);
  const model::Network& net = app.net;
  const int withElements = cellsWithElements(net.elementCount);
  for (int k = 1; k <= model::kMaxElements; ++k) {
    const int x0 = kFirstCellX + kCellPitch * (k - 1);
    if (k > withElements) {
      drawElementSymbol(app, kEmptyPosition, kEmptyPosition, x0, kSymbolY);
      continue;
    }
    const char kind = letterOf(model::kindCode(net, k));
    char connection = letterOf(model::connCode(net, k));
    // A line whose connection is none of the stubs is drawn in cascade.
    if (kind == 'T' && (connection < '1' || connection > '4')) connection = '0';
    // An element whose kind is the blank is no kind at all: its cell stays empty.
    if (kind != kEmptyPosition) drawElementSymbol(app, kind, connection, x0, kSymbolY);
  }
}

void schematicView(App& app) {
  saveChartBand(app);
  drawSchematic(app);
  while (ui::waitKey(app) == "W") printScreenHardcopy(app);
  restoreChartBand(app);
}

}  // namespace output
