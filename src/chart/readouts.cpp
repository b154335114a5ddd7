// The readouts, the P and O modes, F6 and the refresh at f0.
#include "chart/readouts.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "chart/reference_prompts.h"
#include "chart/start_impedance.h"
#include "model/chart_pixels.h"
#include "model/end_figures.h"
#include "model/whole_network.h"
#include "output/number_text.h"
#include "state/app.h"
#include "ui/element_panel.h"
#include "ui/number_prompt.h"
#include "ui/text_output.h"

namespace chart {

namespace {

using output::Format;

// Stand-ins for infinite or vanishing values (those of R, X, G and B are the
// evaluation's, see model/end_figures.h): G of the short circuit as shown;
// Xp of a zero B and the SWR on the unit circle; the series and parallel C of
// a zero reactance.
constexpr double kShortCircuitConductance = 1e23;
constexpr double kHugeValue = 9.99999e24;
constexpr double kHugeCapacitance = 9.9999999e22;
constexpr double kNoLevel = -1e23;  // dB of a zero reflection
constexpr double kNegligible = 1e-18;

// The nudge given to every readout value before it is shown (and kept).
constexpr int kCorrectionPosition = 7;
constexpr double kCorrection = 1.00002;
constexpr double kLevelCorrection = 1.0002;

uint64_t bitsOf(double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// The result of `compute` for `in`, worked out again only when `in` is not
// bit for bit the input of the result kept in `last`.
template <typename Inputs, typename Result, typename Compute>
const Result& resultFor(LastResult<Inputs, Result>& last, const Inputs& in, Compute compute) {
  static_assert(std::is_trivially_copyable_v<Inputs>, "inputs compared by their bytes");
  if (!(last.valid && std::memcmp(&last.in, &in, sizeof in) == 0)) last = {true, in, compute(in)};
  return last.out;
}

double correctionOf(const CorrectionInputs& in) {
  return output::correctForDisplay(in.value, kCorrectionPosition, in.factor);
}

// The correction, remembering the last input of `slot` and its result: a
// sweep corrects the same start readouts at every pass.
void correctInSlot(ReadoutState& r, size_t slot, double& value, double factor) {
  value = resultFor(r.corrections[slot], CorrectionInputs{value, factor}, correctionOf);
}

// The label, the value in its format and `tail` at the panel column of `row`. While
// the shown rows are kept, a row that already shows this label, format and
// value is left as it is; the text position moves on as the print would.
void printValue(App& app, int row, std::string_view label, Format format, double value,
                const char* tail = "") {
  ReadoutState& r = app.readout;
  const uint64_t bits = bitsOf(value);
  if (r.keepShown && row >= 0 && row < static_cast<int>(r.shownRows.size())) {
    ReadoutState::ShownRow& shown = r.shownRows[static_cast<size_t>(row)];
    if (shown.valid && shown.bits == bits && shown.format == static_cast<int>(format) && shown.label == label &&
        shown.tail == tail) {
      app.screen.locate(row, ui::kPanelColumn);
      app.screen.advance(shown.length);
      return;
    }
    const std::string text = std::string(label) + output::formatNumber(format, value) + tail;
    ui::printAt(app.screen, row, ui::kPanelColumn, text);
    shown.valid = true;
    shown.label.assign(label.data(), label.size());
    shown.format = static_cast<int>(format);
    shown.bits = bits;
    shown.tail = tail;
    shown.length = static_cast<int>(text.size());
    return;
  }
  ui::printAt(app.screen, row, ui::kPanelColumn, std::string(label) + output::formatNumber(format, value) + tail);
}

// The quantities of a point that do not depend on f0: R, X, G, B, Q, SWR,
// phase, the parallel R and X and |z|.
PointFigures pointFiguresOf(const PointInputs& in) {
  const double a = in.gammaRe, b = in.gammaIm;
  PointFigures p;

  const model::EndFigures f = model::endFiguresOf(a, b, in.z0, 0);
  p.endR = f.r;
  p.endX = f.x;
  p.endG = f.g;
  p.endB = f.b;

  p.q = std::abs(p.endB / p.endG);

  p.mag = std::sqrt(b * b + a * a);
  if (p.mag != 1)
    p.swr = (p.mag + 1) / (1 - p.mag);
  else
    p.swr = kHugeValue;

  double ang = 90;
  if (std::abs(a) > 0) {
    const double ratio = std::abs(b) / std::abs(a);
    if (std::isfinite(ratio)) ang = std::atan(ratio) * in.degPerRad;
  }
  // Each later test overrides the earlier ones, so the axes fall into the
  // quadrant after them and the centre reads 0.
  if (a >= 0 && b >= 0) p.phi = ang;
  if (a < 0 && b >= 0) p.phi = 180 - ang;
  if (a <= 0 && b <= 0) p.phi = ang + 180;
  if (a > 0 && b < 0) p.phi = 360 - ang;
  if (a == 0 && b == 0) p.phi = 0;
  if (std::isnan(a) || std::isnan(b)) p.phi = std::numeric_limits<double>::quiet_NaN();

  p.rp = 1 / p.endG;
  if (p.endB != 0)
    p.xp = -1 / p.endB;
  else
    p.xp = kHugeValue;

  p.absZ = std::sqrt(p.endX * p.endX + p.endR * p.endR);
  return p;
}

// Series and parallel quantities, Q, SWR and phase of readoutGammaRe/Im.
// A quantity that cannot be worked out is what the arithmetic gives (an
// infinity or NaN, shown as such), never the value of an earlier readout;
// an undefined point (NaN) makes every quantity NaN. The part that does not
// depend on f0 is taken from the last readout when its inputs are the same.
void computeQuantities(App& app) {
  model::Network& n = app.net;
  ReadoutState& r = app.readout;
  const PointFigures& p =
      resultFor(r.pointFigures, PointInputs{r.readoutGammaRe, r.readoutGammaIm, n.z0, n.degPerRad}, pointFiguresOf);
  n.endR = p.endR, n.endX = p.endX, n.endG = p.endG, n.endB = p.endB;
  r.q = p.q, r.mag = p.mag, r.swr = p.swr, r.phi = p.phi, r.rp = p.rp, r.xp = p.xp, r.absZ = p.absZ;

  r.omega = n.f0 * n.twoPi;
  r.lp = r.xp / r.omega;
  r.ls = n.endX / r.omega;
  if (r.xp != 0)
    r.cp = -1e6 / (r.xp * r.omega);
  else
    r.cp = kHugeCapacitance;
  if (n.endX != 0)
    r.cs = -1e6 / (n.endX * r.omega);
  else
    r.cs = kHugeCapacitance;
}

// G and B as shown, from the parallel quantities; then every value of the
// impedance block gets its display correction.
void deriveShownImpedance(App& app) {
  model::Network& n = app.net;
  ReadoutState& r = app.readout;
  r.gs = 1 / r.rp;
  r.bs = -1 / r.xp;
  if (n.endR == 0 && n.endX == 0) r.gs = kShortCircuitConductance;
  if (std::abs(r.bs) < kNegligible) r.bs = 0;
  if (std::abs(r.gs) < kNegligible) r.gs = 0;
  size_t slot = 0;
  for (double* v : {&r.gs, &r.bs, &n.endR, &n.endX, &r.q, &r.absZ, &r.swr, &r.lp, &r.cp, &r.ls, &r.cs})
    correctInSlot(r, slot++, *v, kCorrection);
}

// While the shown rows are kept: whether `block` shows these values in this
// mode already; otherwise it is taken to show them from now on (its rows are
// printed next).
bool blockShown(const ReadoutState& r, ReadoutState::ShownBlock& block, int mode,
                std::initializer_list<double> values) {
  if (!r.keepShown) {
    block.valid = false;
    return false;
  }
  std::array<uint64_t, 7> bits{};
  size_t i = 0;
  for (const double v : values) bits[i++] = bitsOf(v);
  if (block.valid && block.mode == mode && block.bits == bits) return true;
  block = {true, mode, bits};
  return false;
}

void printImpedanceBlock(App& app) {
  const model::Network& n = app.net;
  ReadoutState& r = app.readout;
  const int16_t mode = r.zReadoutMode;
  const double parallel = mode == 1 ? r.cp : mode == 2 ? r.lp : r.bs;
  const double series = mode == 1 ? r.cs : mode == 2 ? r.ls : n.endX;
  if (blockShown(r, r.impedanceBlock, mode, {r.gs, parallel, n.endR, series, r.q, r.swr, r.absZ})) {
    app.screen.locate(6, 1);  // where the end of row 5 leaves the text position
    return;
  }
  printValue(app, 6, " G = ", Format::Readout, r.gs);
  if (mode == 1)
    printValue(app, 7, " Cp= ", Format::Readout, r.cp);
  else if (mode == 2)
    printValue(app, 7, " Lp= ", Format::Readout, r.lp);
  else
    printValue(app, 7, " B = ", Format::Readout, r.bs);
  printValue(app, 3, " R = ", Format::Readout, n.endR);
  if (mode == 1)
    printValue(app, 4, " Cs= ", Format::Readout, r.cs);
  else if (mode == 2)
    printValue(app, 4, " Ls= ", Format::Readout, r.ls);
  else
    printValue(app, 4, " X = ", Format::Readout, n.endX);
  printValue(app, 10, "  Q= ", Format::Readout, r.q);
  printValue(app, 11, app.msg.msgSwr, Format::Readout, r.swr);
  printValue(app, 5, "|z|= ", Format::Readout, r.absZ);
  app.screen.endLine();
}

double levelOf(const LevelInputs& in) { return in.mag == 0 ? kNoLevel : std::log(in.mag) * in.dbFactor; }

// The level in dB from the stored magnitude and the display correction of
// the reflection values.
void correctReflection(App& app) {
  ReadoutState& r = app.readout;
  r.db = resultFor(r.level, LevelInputs{r.mag, app.net.dbFactor}, levelOf);
  size_t slot = 11;
  correctInSlot(r, slot++, r.db, kLevelCorrection);
  for (double* v : {&r.mag, &r.phi, &r.readoutGammaRe, &r.readoutGammaIm}) correctInSlot(r, slot++, *v, kCorrection);
}

// Rows 8 and 9.
void printReflectionRows(App& app) {
  ReadoutState& r = app.readout;
  const int16_t mode = r.gammaReadoutMode;
  const double first = mode == 1 ? r.readoutGammaRe : mode == 2 ? r.db : r.mag;
  const double second = mode == 1 ? r.readoutGammaIm : r.phi;
  if (blockShown(r, r.reflectionBlock, mode, {first, second})) {
    // Where the end of row 9 leaves the text position.
    app.screen.locate(9, ui::kPanelColumn);
    app.screen.advance(r.shownRows[9].length);
    return;
  }
  if (r.gammaReadoutMode == 1) {
    printValue(app, 8, "Rer= ", Format::Readout, r.readoutGammaRe);
    printValue(app, 9, "Imr= ", Format::Readout, r.readoutGammaIm);
    return;
  }
  if (r.gammaReadoutMode == 2)
    printValue(app, 8, " dB= ", Format::Decibel, r.db);
  else
    printValue(app, 8, "|r|= ", Format::Readout, r.mag);
  printValue(app, 9, "phi= ", Format::Angle, r.phi, "      ");
}

void printReflectionBlock(App& app) {
  correctReflection(app);
  printReflectionRows(app);
}

}  // namespace

void clearStatusCell(App& app) { ui::printAt(app.screen, 25, ui::kPanelColumn, " "); }

void correctForReadout(double& value) { value = correctionOf({value, kCorrection}); }

void showReadouts(App& app) {
  computeQuantities(app);
  deriveShownImpedance(app);
  if (app.readout.unseen) {
    correctReflection(app);
    return;
  }
  printImpedanceBlock(app);
  printReflectionBlock(app);
}

void cursorReadout(App& app) {
  clearStatusCell(app);
  if (app.net.selectedElement != model::kNoSelection) selectCursorRow(app);
  app.readout.readoutGammaRe = model::pixelToGammaRe(app.chart.cursorX);
  app.readout.readoutGammaIm = model::pixelToGammaIm(app.chart.cursorY);
  showReadouts(app);
}

void gammaModeKey(App& app) {
  clearStatusCell(app);
  int16_t& mode = app.readout.gammaReadoutMode;
  mode = mode == 0 ? 2 : mode == 2 ? 1 : 0;
  printReflectionBlock(app);
}

void impedanceModeKey(App& app) {
  clearStatusCell(app);
  int16_t& mode = app.readout.zReadoutMode;
  mode = mode == 0 ? 1 : mode == 1 ? 2 : 0;
  deriveShownImpedance(app);
  printImpedanceBlock(app);
  printReflectionBlock(app);
}

void selectNextNode(App& app) {
  const double next = app.net.selectedElement + 1;
  selectNode(app, next > model::kNoSelection ? 1 : next);
}

void selectNode(App& app, double element) {
  model::Network& n = app.net;
  clearStatusCell(app);
  ui::printSelectionMark(app, " ");
  n.selectedElement = element;
  if (n.elementCount < n.selectedElement) n.selectedElement = model::kNoSelection;
  if (n.selectedElement == model::kNoSelection) cursorReadout(app);
  ui::printSelectionMark(app, "*");
  if (n.selectedElement == model::kNoSelection) {
    n.readoutAtElement = 0;
    return;
  }
  if (n.nodeTable.valid(n.selectedElement, 0.0)) {
    const int node = static_cast<int>(n.selectedElement);
    app.readout.readoutGammaRe = n.nodeTable(node, model::kGammaRe);
    app.readout.readoutGammaIm = n.nodeTable(node, model::kGammaIm);
    showReadouts(app);
  }
  n.readoutAtElement = 1;
}

void refreshAtF0(App& app) {
  if (!refreshStartAtF0(app)) return;
  if (app.net.elementCount > 0) model::evaluateWholeNetwork(app);
  refreshReadoutsAtF0(app);
}

bool refreshStartAtF0(App& app) {
  model::Network& n = app.net;
  // A frequency of 0 asks again, as often as it is typed.
  while (n.f0 == 0) askFrequency(app);
  if (!app.load.present && !followsFrequency(n.startMode)) return true;
  frequencyDependentStartPoint(app);
  return false;
}

void refreshReadoutsAtF0(App& app) {
  model::Network& n = app.net;
  app.readout.readoutGammaRe = n.nodeTable(0, model::kGammaRe);
  app.readout.readoutGammaIm = n.nodeTable(0, model::kGammaIm);
  selectCursorRow(app);
  // On a step no one sees, the readouts of a start that stays where it is
  // are only worked out to be worked out again (by the next step or the end
  // of the run) before anything reads them. (A start that moves with f0 is
  // placed where its corrected readout puts it, so that one is worked out.)
  if (app.readout.unseen) return;
  showReadouts(app);
}

void selectCursorRow(App& app) {
  ReadoutState& r = app.readout;
  if (r.keepShown && r.cursorRowMarked && app.net.selectedElement == model::kNoSelection) {
    // The "*" is on the cursor line already: the text position ends where
    // printing it and ending the line would leave it, column 1 of the row
    // below.
    static_assert(ui::kCursorLineRow < platform::kTextRows, "the row below the mark is on the screen");
    app.screen.locate(ui::kCursorLineRow + 1, 1);
    return;
  }
  ui::markCursorLine(app);
  r.cursorRowMarked = r.keepShown;
}

}  // namespace chart
