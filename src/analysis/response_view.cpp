// The response view's drawing and texts.
#include "analysis/response_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/band_response.h"
#include "analysis/response_points.h"
#include "output/hardcopy.h"
#include "output/whole_screen_viewport.h"
#include "state/app.h"
#include "ui/chart_bands.h"
#include "ui/keyboard.h"
#include "ui/text_output.h"

namespace analysis {

namespace {

// The chart area, and the plots inside it: grid lines on the middles of
// text rows, so that the scale's labels stand beside them.
constexpr int kAreaX1 = 1, kAreaY1 = 1, kAreaX2 = 470, kAreaY2 = 348;
constexpr int kCellHeight = 14;
constexpr int kPlotX1 = 64, kPlotX2 = 456;  // columns 9 to 58
constexpr int kLabelColumn = 2, kPlotColumn = 9, kLastColumn = 58;
constexpr int kWidestText = kLastColumn - kLabelColumn + 1;
constexpr int kGridSteps = 8;                         // row gaps of each plot
constexpr int kLossTopRow = 3, kSwrTopRow = 13;       // its top grid line
constexpr int kLossTitleRow = 2, kSwrTitleRow = 12;
constexpr int kFrequencyRow = 22, kBestRow = 23, kBandRow = 24;
constexpr double kSwrTop = 5;  // SWR 1 at the bottom line

constexpr int kGridColour = 8, kAxisColour = 7, kTextColour = 15, kLossColour = 10, kSwrColour = 11;
constexpr int kBandLineColour = 12, kF0Colour = 14, kBestColour = 13;
// The band of the last sweep (a sweep, band tuning or the yield): its edges
// and its worst SWR, in a colour of their own. The view then spans the band
// and a quarter of its width on either side, so that both edges show.
constexpr int kSweptBandColour = 9;
constexpr double kSweptBandMargin = 0.25;

int rowMiddle(int row) { return (row - 1) * kCellHeight + kCellHeight / 2; }
int plotTop(int topRow) { return rowMiddle(topRow); }
int plotBottom(int topRow) { return rowMiddle(topRow + kGridSteps); }

// The scale of the return-loss plot: dB per row gap, the smallest of
// 1, 2, 5, 10 ... that shows the best return loss (at most 80 dB).
double lossStep(const rf::ResponseSummary& s) {
  const double best = s.best && std::isfinite(s.bestReturnLossDb) ? s.bestReturnLossDb : 80;
  for (const double step : {1.0, 2.0, 5.0, 10.0})
    if (best <= step * kGridSteps) return step;
  return 10;
}

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

std::string fixed2(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

struct Texts {
  const char* sweptBand;  // the band's worst SWR follows
  const char* lossTitle;
  const char* swr;  // the SWR's name, as the readouts write it
  const char* best;     // "<rl> dB" and "<f> MHz" follow
  const char* at;
  const char* noBest;
  const char* width;
  const char* noBand;
};
constexpr Texts kEnglish = {"Band: worst SWR ", "Return loss, dB", "SWR", "Best return loss ", " at ", "Return loss: not defined",
                            ", width ", "SWR<=2: nowhere"};
constexpr Texts kItalian = {"Banda: ROS max ", "Perdita di ritorno, dB", "ROS", "Perdita di ritorno max ", " a ",
                            "Perdita di ritorno: non definita", ", larghezza ", "ROS<=2: in nessun punto"};
const Texts& textsOf(const std::string& language) { return language == "I" ? kItalian : kEnglish; }

std::string cut(std::string text) {
  if (text.size() > static_cast<std::size_t>(kWidestText)) text.resize(kWidestText);
  return text;
}

class Plot {
 public:
  Plot(App& app, double fLow, double fHigh) : screen_(app.screen), fLow_(fLow), fHigh_(fHigh) {}

  int x(double f) const {
    if (!(fHigh_ > fLow_)) return (kPlotX1 + kPlotX2) / 2;
    return kPlotX1 + static_cast<int>(std::lround((f - fLow_) / (fHigh_ - fLow_) * (kPlotX2 - kPlotX1)));
  }
  bool inRange(double f) const { return f >= fLow_ && f <= fHigh_; }

  void grid(int topRow) {
    for (int k = 0; k <= kGridSteps; ++k) dotted(kPlotX1, kPlotX2, rowMiddle(topRow + k), kGridColour);
    for (const int gx : {kPlotX1, (kPlotX1 + kPlotX2) / 2, kPlotX2})
      screen_.line(gx, plotTop(topRow), gx, plotBottom(topRow), kGridColour);
    screen_.rect(kPlotX1, plotTop(topRow), kPlotX2, plotBottom(topRow), kAxisColour);
  }
  void dotted(int x1, int x2, int y, int colour) {
    for (int px = x1; px <= x2; px += 2) screen_.setPixel(px, y, colour);
  }
  void dottedDown(int xx, int y1, int y2, int colour) {
    for (int py = y1; py <= y2; py += 2) screen_.setPixel(xx, py, colour);
  }
  // Lines between neighbouring defined values; `y` gives a value's pixel row.
  template <typename Y>
  void curve(const std::vector<rf::ReflectionPoint>& points, const std::vector<std::optional<double>>& values,
             Y y, int colour) {
    bool have = false;
    int lastX = 0, lastY = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (!values[i]) {
        have = false;
        continue;
      }
      const int px = x(points[i].frequencyMHz), py = y(*values[i]);
      if (have)
        screen_.line(lastX, lastY, px, py, colour);
      else
        screen_.setPixel(px, py, colour);
      have = true;
      lastX = px;
      lastY = py;
    }
  }
  void diamond(int cx, int cy, int colour) {
    screen_.line(cx - 3, cy, cx, cy - 3, colour);
    screen_.line(cx, cy - 3, cx + 3, cy, colour);
    screen_.line(cx + 3, cy, cx, cy + 3, colour);
    screen_.line(cx, cy + 3, cx - 3, cy, colour);
  }

 private:
  platform::Screen& screen_;
  double fLow_, fHigh_;
};

void printIn(App& app, int row, int col, const std::string& text, int colour) {
  app.screen.setTextColour(colour);
  ui::printAt(app.screen, row, col, text);
}

// The last sweep's frequencies while the network is the one it evaluated
// and they make a band (two or more); none otherwise.
std::vector<double> sweptBand(const App& app) {
  const SweptFrequencies& swept = app.analysis.lastSweep;
  if (swept.frequenciesMHz.size() < 2 || !sameNetwork(swept.network, networkFingerprint(app))) return {};
  return swept.frequenciesMHz;
}

// The band's own frequencies and, evenly spaced, the margins around it.
std::vector<double> aroundBand(const std::vector<double>& band) {
  const double margin = (band.back() - band.front()) * kSweptBandMargin;
  const double low = std::max(band.front() - margin, band.front() / 2), high = band.back() + margin;
  std::vector<double> f = band;
  for (int i = 0; i < kDefaultPoints; ++i) f.push_back(low + (high - low) * i / (kDefaultPoints - 1));
  std::sort(f.begin(), f.end());
  f.erase(std::unique(f.begin(), f.end()), f.end());
  return f;
}

std::string swrFigure(double swr) { return std::isfinite(swr) ? fixed2(swr) : "inf"; }

}  // namespace

void drawResponseView(App& app) {
  const std::vector<double> band = sweptBand(app);
  const std::vector<double> f = band.empty() ? responseFrequencies(app) : aroundBand(band);
  const std::vector<rf::ReflectionPoint> points = endPointsAt(app, f);
  const rf::ResponseSummary summary = rf::summarizeResponse(points);
  const Texts& t = textsOf(app.shell.language);

  const output::WholeScreenViewport wholeScreen(app.screen);
  app.screen.fillBox(kAreaX1, kAreaY1, kAreaX2, kAreaY2, 0);
  const double fLow = f.empty() ? 0 : f.front(), fHigh = f.empty() ? 0 : f.back();
  Plot plot(app, fLow, fHigh);
  plot.grid(kLossTopRow);
  plot.grid(kSwrTopRow);

  const double step = lossStep(summary);
  const int lossTop = plotTop(kLossTopRow), lossBottom = plotBottom(kLossTopRow);
  const int swrTop = plotTop(kSwrTopRow), swrBottom = plotBottom(kSwrTopRow);
  const auto lossY = [&](double rl) {
    const double v = std::clamp(rl, 0.0, step * kGridSteps);
    return lossTop + static_cast<int>(std::lround(v / (step * kGridSteps) * (lossBottom - lossTop)));
  };
  const auto swrY = [&](double swr) {
    const double v = std::clamp(swr, 1.0, kSwrTop);
    return swrBottom - static_cast<int>(std::lround((v - 1) / (kSwrTop - 1) * (swrBottom - swrTop)));
  };
  plot.dotted(kPlotX1, kPlotX2, swrY(rf::kBandSwr), kBandLineColour);

  std::vector<std::optional<double>> losses, swrs;
  for (const rf::ReflectionPoint& p : points) {
    losses.push_back(rf::returnLossDb(p));
    swrs.push_back(rf::swrOf(p));
  }
  if (!f.empty() && plot.inRange(app.net.f0)) {
    plot.dottedDown(plot.x(app.net.f0), lossTop, lossBottom, kF0Colour);
    plot.dottedDown(plot.x(app.net.f0), swrTop, swrBottom, kF0Colour);
  }
  if (!band.empty()) {
    for (const double edge : {band.front(), band.back()}) {
      plot.dottedDown(plot.x(edge), lossTop, lossBottom, kSweptBandColour);
      plot.dottedDown(plot.x(edge), swrTop, swrBottom, kSweptBandColour);
    }
  }
  plot.curve(points, losses, lossY, kLossColour);
  plot.curve(points, swrs, swrY, kSwrColour);
  if (summary.best) {
    const int bx = plot.x(summary.bestFrequencyMHz);
    plot.diamond(bx, lossY(summary.bestReturnLossDb), kBestColour);
    plot.diamond(bx, swrY(*swrs[*summary.best]), kBestColour);
  }

  printIn(app, kLossTitleRow, kLabelColumn, t.lossTitle, kTextColour);
  printIn(app, kSwrTitleRow, kLabelColumn, t.swr, kTextColour);
  for (int k = 0; k <= kGridSteps; k += 2) {
    char label[16];
    std::snprintf(label, sizeof label, "%6s", number(step * k).c_str());
    printIn(app, kLossTopRow + k, kLabelColumn, label, kTextColour);
    std::snprintf(label, sizeof label, "%6s", number(kSwrTop - (kSwrTop - 1) * k / kGridSteps).c_str());
    printIn(app, kSwrTopRow + k, kLabelColumn, label, kTextColour);
  }
  if (!f.empty()) {
    const std::string low = number(fLow), mid = number((fLow + fHigh) / 2), high = number(fHigh) + " MHz";
    printIn(app, kFrequencyRow, kPlotColumn, low, kTextColour);
    printIn(app, kFrequencyRow, (kPlotColumn + kLastColumn) / 2 - static_cast<int>(mid.size()) / 2, mid, kTextColour);
    printIn(app, kFrequencyRow, kLastColumn + 1 - static_cast<int>(high.size()), high, kTextColour);
  }
  if (!band.empty()) {
    const double worst = swrOfMagnitude(BandResponse(app, band).worst(app.net).gamma);
    const std::string text = t.sweptBand + swrFigure(worst);
    printIn(app, kLossTitleRow, kLastColumn + 1 - static_cast<int>(text.size()), text, kSweptBandColour);
  }
  const std::vector<std::string> rows = responseTexts(app.shell.language, summary);
  printIn(app, kBestRow, kLabelColumn, rows[0], kTextColour);
  printIn(app, kBandRow, kLabelColumn, rows[1], kTextColour);
}

std::vector<std::string> responseTexts(const std::string& language, const rf::ResponseSummary& s) {
  const Texts& t = textsOf(language);
  if (!s.best) return {t.noBest, t.noBand};
  const std::string loss = std::isfinite(s.bestReturnLossDb) ? fixed2(s.bestReturnLossDb) : "inf";
  std::string best = t.best + loss + " dB" + t.at + number(s.bestFrequencyMHz) + " MHz";
  if (!s.hasBand) return {cut(best), t.noBand};
  // An edge the band reaches at the end of the frequencies lies beyond it.
  const std::string low = (s.lowOpen ? "<" : "") + number(s.bandLowMHz);
  const std::string high = (s.highOpen ? ">" : "") + number(s.bandHighMHz);
  return {cut(best), cut(std::string(t.swr) + "<=2: " + low + " - " + high + " MHz" + t.width + number(s.bandWidthMHz()) + " MHz")};
}

void responseView(App& app) {
  platform::Screen& screen = app.screen;
  const int row = screen.textRow(), col = screen.textCol(), colour = screen.textColour();
  ui::saveChartBands(app);
  drawResponseView(app);
  while (ui::waitKey(app) == "W") output::printScreenHardcopy(app);
  ui::restoreChartBands(app);
  screen.locate(row, col);
  screen.setTextColour(colour);
}

}  // namespace analysis
