// The state checks after a random session.
#include "reliability/state_checks.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "state/app.h"

namespace reliability {

namespace {

// Both bounds are inclusive. NaN and the infinities fail the finite test first, since an infinity
// equals its own floor; 3.5 fails because its floor is 3.
bool whole(double v, double lo, double hi) { return std::isfinite(v) && v == std::floor(v) && v >= lo && v <= hi; }

void expectFinite(std::vector<std::string>& problems, const char* name, double v) {
  if (!std::isfinite(v)) problems.push_back(std::string(name) + " is not finite");
}

void expectWhole(std::vector<std::string>& problems, const char* name, double v, double lo, double hi) {
  if (!whole(v, lo, hi))
    problems.push_back(std::string(name) + " = " + std::to_string(v) + " is not a whole number in " +
                       std::to_string(lo) + ".." + std::to_string(hi));
}

void expectWithin(std::vector<std::string>& problems, const char* name, double v, double lo, double hi) {
  // The test is negated as a whole so that NaN is reported: every comparison with NaN is false,
  // and `v < lo || v > hi` would let it pass.
  if (!(v >= lo && v <= hi))
    problems.push_back(std::string(name) + " = " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." +
                       std::to_string(hi));
}

// Both parts finite, or both NaN (an undefined point).
void expectPoint(std::vector<std::string>& problems, const char* name, double a, double b) {
  // One finite part beside a NaN is a problem, and so is an infinity in either part.
  if ((std::isfinite(a) && std::isfinite(b)) || (std::isnan(a) && std::isnan(b))) return;
  problems.push_back(std::string(name) + " is neither a point nor undefined: " + std::to_string(a) + ", " +
                     std::to_string(b));
}

// Codes are stored as doubles holding character values, so 'L' matches 76 exactly. The loop stops
// at the terminator before comparing it, so code 0 matches nothing.
bool isOneOf(double code, const char* letters) {
  for (const char* c = letters; *c; ++c)
    if (code == static_cast<unsigned char>(*c)) return true;
  return false;
}

}  // namespace

// Problems are collected rather than stopping at the first, scalars before elements and nodes, so
// one run reports everything that is wrong.
std::vector<std::string> stateProblems(const App& app, bool anyElementCodes) {
  std::vector<std::string> problems;
  const model::Network& n = app.net;
  const chart::ChartState& c = app.chart;
  for (const auto& [name, v] : std::initializer_list<std::pair<const char*, double>>{
           {"z0", n.z0}, {"f0", n.f0}, {"lightSpeed", n.lightSpeed}, {"qWeight", n.qWeight},
           {"circleCentreRe", c.circleCentreRe}, {"circleCentreIm", c.circleCentreIm},
           {"circleRadius", c.circleRadius}})
    expectFinite(problems, name, v);
  // A point that cannot be worked out is undefined (NaN in both parts);
  // nothing stored is ever infinite.
  expectPoint(problems, "the mark", n.markX, n.markY);
  expectPoint(problems, "the end pixel", n.endPixelX, n.endPixelY);
  expectWhole(problems, "elementCount", n.elementCount, 0, model::kMaxElements);
  expectWhole(problems, "selectedElement", n.selectedElement, 0, model::kNoSelection);
  expectWhole(problems, "readoutAtElement", n.readoutAtElement, 0, model::kMaxElements);
  // Fractional points per arc are taken as typed.
  expectWithin(problems, "arcPointsSetting", n.arcPointsSetting, 1, 100);
  expectWithin(problems, "arcPoints", n.arcPoints, 1, 100);
  expectWhole(problems, "tuneStep", n.tuneStep, 1, 10000);
  expectWhole(problems, "markCount", c.markCount, 0, chart::kMarkBufferRows - 1);
  expectWhole(problems, "circleState", c.circleState, 0, 1);
  // The huge upper bound leaves only finite, whole and not negative to check.
  expectWhole(problems, "circlePoints", c.circlePoints, 0, 1e300);
  expectWhole(problems, "cursorX", c.cursorX, 2, 466);
  expectWhole(problems, "cursorY", c.cursorY, 1, 345);
  // A bad count has been reported above. It becomes 0 here because it could lead the loops outside
  // the tables, and converting NaN or a huge double to int is undefined behaviour. Node 0 is still
  // checked.
  const int count = whole(n.elementCount, 0, model::kMaxElements) ? static_cast<int>(n.elementCount) : 0;
  for (int k = 1; k <= count; ++k) {
    const std::string element = "element " + std::to_string(k);
    // The kind decides which connection codes are valid: a T with 'S' is reported, and so is an L
    // with '0'.
    const bool line = model::kindCode(n, k) == model::kKindT;
    if (!anyElementCodes && !isOneOf(model::kindCode(n, k), "ZLCT")) problems.push_back(element + ": unknown kind");
    if (!anyElementCodes && !isOneOf(model::connCode(n, k), line ? "01234" : "SP"))
      problems.push_back(element + ": unknown connection");
    // These values must be finite even when `anyElementCodes` lifts the checks on the codes.
    for (const double v : {model::mainValue(n, k), model::auxValue(n, k), model::velocityFactor(n, k),
                           model::attenuationDb(n, k)})
      if (!std::isfinite(v)) problems.push_back(element + ": a value is not finite");
  }
  // A node after an undefined one is undefined too: none is worked out from
  // a value that is not there.
  bool undefinedBefore = false;
  for (int k = 0; k <= count; ++k) {
    // Node 0 is checked whatever its flag says. A later node that is not drawn is skipped and
    // leaves `undefinedBefore` as it was.
    if (k > 0 && n.nodeTable(k, model::kDrawnFlag) != 1) continue;
    const double re = n.nodeTable(k, model::kGammaRe), im = n.nodeTable(k, model::kGammaIm);
    const std::string node = "node " + std::to_string(k);
    expectPoint(problems, node.c_str(), re, im);
    // The real part alone decides, as a half-undefined pair is reported just above. With node 1
    // finite, node 2 NaN and node 3 finite, node 3 is reported.
    if (undefinedBefore && !std::isnan(re)) problems.push_back(node + " is defined after an undefined node");
    undefinedBefore = undefinedBefore || std::isnan(re);
  }
  return problems;
}

std::vector<uint8_t> chartPixels(const platform::Screen& screen) {
  std::vector<uint8_t> pixels;
  pixels.reserve(472 * 350);
  for (int y = 0; y < 350; ++y) {
    // Rows are kScreenWidth apart in the screen but 472 apart in the copy, so pixel (x,y) lands at
    // index y * 472 + x. checkSession relies on this layout.
    const uint8_t* row = screen.pixels() + y * platform::kScreenWidth;
    pixels.insert(pixels.end(), row, row + 472);
  }
  return pixels;
}

namespace {
const std::string kNewNetworkAnswers = "50.123456<Enter>145.654321<Enter>";
// These must stay the same numbers as the typed answers above, because checkSession compares them
// with ==.
constexpr double kZ0Answer = 50.123456, kF0Answer = 145.654321;
}  // namespace

std::string withNewNetworkAtEnd(const std::string& script) {
  // Each round clears a half-typed number and answers 0, which cancels most
  // prompts, then C, a choice of most letter questions, and 1, which the
  // prompts that refuse 0 (Z0, f0) take, and S for a connection.
  const std::string clear = "<BS><BS><BS><BS><BS><BS><BS><BS><BS><BS><BS><BS>";
  std::string closeDialogs;
  // The second clearing in a round empties what the first half may have left in a number field
  // before the 1 is typed.
  for (int round = 0; round < 4; ++round) closeDialogs += clear + "0<Enter>C" + clear + "1<Enter>S<Esc>";
  return script + closeDialogs + "ry" + kNewNetworkAnswers;
}

std::vector<uint8_t> freshChart(const std::string& dir, const std::string& installedDir) {
  shell::RunOptions options;
  options.dir = dir;
  options.installedDir = installedDir;
  options.keys = "ex" + kNewNetworkAnswers;
  return chartPixels(shell::runHeadless(options)->app.screen);
}

SessionCheck checkSession(const shell::HeadlessRun& run, const std::vector<uint8_t>& fresh,
                          bool reachedMainLoop) {
  SessionCheck check;
  if (!reachedMainLoop) return check;
  const App& app = run.app;
  check.problems = stateProblems(app);
  check.chartCompared = app.net.z0 == kZ0Answer && app.net.f0 == kF0Answer && app.net.elementCount == 0;
  if (!check.chartCompared) return check;
  const std::vector<uint8_t> chart = chartPixels(app.screen);
  if (chart == fresh) return check;
  int differ = 0, firstX = -1, firstY = -1;
  for (size_t i = 0; i < chart.size(); ++i) {
    if (chart[i] == fresh[i]) continue;
    if (differ++ == 0) firstX = static_cast<int>(i % 472), firstY = static_cast<int>(i / 472);
  }
  check.problems.push_back("after a new network the chart differs from a fresh one in " + std::to_string(differ) +
                           " pixels, the first at screen (" + std::to_string(firstX) + "," +
                           std::to_string(firstY) + ")");
  return check;
}

}  // namespace reliability
