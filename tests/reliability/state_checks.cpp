// The state checks after a random session.
#include "reliability/state_checks.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "platform/headless/key_script.h"
#include "shell/app.h"
#include "shell/new_network.h"

namespace reliability {

namespace {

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
  if (!(v >= lo && v <= hi))
    problems.push_back(std::string(name) + " = " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." +
                       std::to_string(hi));
}

bool isOneOf(double code, const char* letters) {
  for (const char* c = letters; *c; ++c)
    if (code == static_cast<unsigned char>(*c)) return true;
  return false;
}

}  // namespace

std::vector<std::string> stateProblems(const App& app) {
  std::vector<std::string> problems;
  const model::Network& n = app.net;
  const chart::ChartState& c = app.chart;
  for (const auto& [name, v] : std::initializer_list<std::pair<const char*, double>>{
           {"z0", n.z0}, {"f0", n.f0}, {"lightSpeed", n.lightSpeed}, {"qWeight", n.qWeight},
           {"markX", n.markX}, {"markY", n.markY}, {"circleCentreRe", c.circleCentreRe},
           {"circleCentreIm", c.circleCentreIm}, {"circleRadius", c.circleRadius},
           {"endPixelX", n.endPixelX}, {"endPixelY", n.endPixelY}})
    expectFinite(problems, name, v);
  expectWhole(problems, "elementCount", n.elementCount, 0, model::kMaxElements);
  expectWhole(problems, "selectedElement", n.selectedElement, 0, model::kNoSelection);
  expectWhole(problems, "readoutAtElement", n.readoutAtElement, 0, model::kMaxElements);
  // Fractional points per arc are taken as typed.
  expectWithin(problems, "arcPointsSetting", n.arcPointsSetting, 1, 100);
  expectWithin(problems, "arcPoints", n.arcPoints, 1, 100);
  expectWhole(problems, "tuneStep", n.tuneStep, 1, 10000);
  expectWhole(problems, "markCount", c.markCount, 0, chart::kMarkBufferRows - 1);
  expectWhole(problems, "circleState", c.circleState, 0, 1);
  expectWhole(problems, "circlePoints", c.circlePoints, 0, 1e300);
  expectWhole(problems, "cursorX", c.cursorX, 2, 466);
  expectWhole(problems, "cursorY", c.cursorY, 1, 345);
  const int count = whole(n.elementCount, 0, model::kMaxElements) ? static_cast<int>(n.elementCount) : 0;
  for (int k = 1; k <= count; ++k) {
    const std::string element = "element " + std::to_string(k);
    if (!isOneOf(model::kindCode(n, k), "ZLCT")) problems.push_back(element + ": unknown kind");
    const bool line = model::kindCode(n, k) == model::kKindT;
    if (!isOneOf(model::connCode(n, k), line ? "01234" : "SP")) problems.push_back(element + ": unknown connection");
    for (const double v : {model::mainValue(n, k), model::auxValue(n, k), model::velocityFactor(n, k),
                           model::attenuationDb(n, k)})
      if (!std::isfinite(v)) problems.push_back(element + ": a value is not finite");
  }
  for (int k = 0; k <= count; ++k) {
    if (n.nodeTable(k, model::kDrawnFlag) != 1) continue;
    if (!std::isfinite(n.nodeTable(k, model::kGammaRe)) || !std::isfinite(n.nodeTable(k, model::kGammaIm)))
      problems.push_back("node " + std::to_string(k) + " is drawn but not finite");
  }
  return problems;
}

std::vector<uint8_t> chartPixels(const platform::Screen& screen) {
  std::vector<uint8_t> pixels;
  pixels.reserve(472 * 350);
  for (int y = 0; y < 350; ++y) {
    const uint8_t* row = screen.pixels() + y * platform::kScreenWidth;
    pixels.insert(pixels.end(), row, row + 472);
  }
  return pixels;
}

std::vector<uint8_t> freshChart(const std::string& dir, const std::string& installedDir) {
  platform::headless::RunOptions options;
  options.dir = dir;
  options.installedDir = installedDir;
  options.keys = "ex50<Enter>145<Enter>";
  return chartPixels(platform::headless::runHeadless(options)->app.screen);
}

std::vector<std::string> newNetworkProblems(platform::headless::HeadlessRun& run, const std::vector<uint8_t>& fresh) {
  App& app = run.app;
  // Whatever the session was doing when its keys ran out is over; a press
  // waiting for service would be served by the new network's event points.
  app.shell.functionKeys.pending.fill(false);
  app.shell.functionKeys.running.fill(false);
  app.shell.quitRequested = false;
  run.host.continueWith(platform::headless::parseKeyScript("50<Enter>145<Enter>").items, 60);
  try {
    shell::newNetworkReset(app);
  } catch (const platform::HostEnded&) {
    return {"the new network did not finish its prompts"};
  }
  const std::vector<uint8_t> chart = chartPixels(app.screen);
  if (chart == fresh) return {};
  int differ = 0, firstX = -1, firstY = -1;
  for (size_t i = 0; i < chart.size(); ++i) {
    if (chart[i] == fresh[i]) continue;
    if (differ++ == 0) firstX = static_cast<int>(i % 472), firstY = static_cast<int>(i / 472);
  }
  return {"after a new network the chart differs from a fresh one in " + std::to_string(differ) +
          " pixels, the first at screen (" + std::to_string(firstX) + "," + std::to_string(firstY) + ")"};
}

std::vector<std::string> sessionProblems(platform::headless::HeadlessRun& run, const std::vector<uint8_t>& fresh,
                                         bool reachedMainLoop) {
  if (!reachedMainLoop) return {};
  std::vector<std::string> problems = stateProblems(run.app);
  for (std::string& p : newNetworkProblems(run, fresh)) problems.push_back(std::move(p));
  return problems;
}

}  // namespace reliability
