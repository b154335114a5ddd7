// Entering the start impedance: the "I" dialog in its three forms, F9 at the
// cursor, the frequency-dependent start point, and the step they all end
// with (marker, evaluation, start readouts).
#include "chart/start_impedance.h"

#include <cmath>
#include <complex>
#include <limits>
#include <optional>
#include <string>

#include "chart/markers.h"
#include "chart/readouts.h"
#include "model/chart_pixels.h"
#include "model/whole_network.h"
#include "output/number_text.h"
#include "rf/touchstone.h"
#include "state/app.h"
#include "ui/keyboard.h"
#include "ui/number_prompt.h"
#include "ui/prompt_area.h"
#include "ui/text_output.h"

namespace chart {

namespace {

using output::Format;

constexpr int kValueCol = 64;       // entry fields of the start values
constexpr double kEchoPause = 1;    // seconds the key echo and the title stay
constexpr double kMagnitudeLimit = 10;

// The impedance and the admittance form differ only in their texts, letters
// and modes, and in the sign of the reflection coefficient.
struct ImmittanceForm {
  const char* realLabel;       // entry label of R or G
  const char* shownRealLabel;  // label of R or G once entered
  const char* unitMenu;
  const char* directUnit;      // "X" (ohm) or "B" (siemens)
  double directMode, capacitanceMode, inductanceMode;
  bool admittance;
};

constexpr ImmittanceForm kImpedanceForm{"  R=", "  R= ", "X)ohm  C)pF  L)uH", "X", 1, 2, 3, false};
constexpr ImmittanceForm kAdmittanceForm{"  G=", "  G= ", "B)Sie. C)pF  L)uH", "B", 1, 4, 5, true};

// The form of a start that follows f0 (one given with a capacitance or an
// inductance), nothing for any other start.
const ImmittanceForm* frequencyDependentForm(double mode) {
  for (const ImmittanceForm* form : {&kImpedanceForm, &kAdmittanceForm})
    if (mode == form->capacitanceMode || mode == form->inductanceMode) return form;
  return nullptr;
}

// The startMode of a unit key, 0 for a key the form does not take.
double modeForUnit(const ImmittanceForm& form, const std::string& unit) {
  if (unit == form.directUnit) return form.directMode;
  if (unit == "C") return form.capacitanceMode;
  if (unit == "L") return form.inductanceMode;
  return 0;
}

// The reactance (impedance form, ohm) or susceptance (admittance form,
// siemens) of startReact in startReactUnit at f0 (C in pF, L in uH). One
// that cannot be computed (a C or an L of 0) is not finite, and so is the
// start point worked out from it.
double reactivePartAt(const model::Network& n, const ImmittanceForm& form, double frequencyMHz) {
  const std::string& unit = n.startReactUnit;
  const double v = n.startReact;
  if (unit == "C") {
    const double susceptance = 2 * n.piValue * frequencyMHz * v * 1e-6;
    return form.admittance ? susceptance : -1 / susceptance;
  }
  if (unit == "L") {
    const double reactance = 2 * n.piValue * frequencyMHz * v;
    return form.admittance ? -1 / reactance : reactance;
  }
  return v;
}

double reactivePartAtF0(const App& app, const ImmittanceForm& form) { return reactivePartAt(app.net, form, app.net.f0); }

// readoutGammaRe/Im of R + jX (impedance form) or G + jB (admittance form);
// NaN when it cannot be worked out (an infinite part, an overflow): the start
// point is then undefined.
std::complex<double> gammaOfValues(const model::Network& n, const ImmittanceForm& form, double reactivePart) {
  const double re = form.admittance ? n.z0 * n.startReal : n.startReal / n.z0;
  const double im = form.admittance ? n.z0 * reactivePart : reactivePart / n.z0;
  const double denominator = (1 + re) * (1 + re) + im * im;
  const double sign = form.admittance ? -1 : 1;
  const double gammaRe = sign * (im * im + re * re - 1) / denominator;
  const double gammaIm = sign * 2 * im / denominator;
  if (!std::isfinite(gammaRe) || !std::isfinite(gammaIm)) {
    const double undefined = std::numeric_limits<double>::quiet_NaN();
    return {undefined, undefined};
  }
  return {gammaRe, gammaIm};
}

void gammaOfStartValues(App& app, const ImmittanceForm& form, double reactivePart) {
  const std::complex<double> g = gammaOfValues(app.net, form, reactivePart);
  app.readout.readoutGammaRe = g.real();
  app.readout.readoutGammaIm = g.imag();
}

void immittanceForm(App& app, const ImmittanceForm& form) {
  model::Network& n = app.net;
  double mode = 0;
  while (mode == 0) {
    ui::clearPromptLines(app);
    ui::printAt(app.screen, 22, 60, form.realLabel);
    n.startReal = ui::readNumberAt(app, 22, kValueCol);
    ui::printAt(app.screen, 23, 60, form.unitMenu);
    n.startReactUnit = ui::waitKey(app);
    ui::printAt(app.screen, 23, 60, std::string(20, ' '));
    mode = modeForUnit(form, n.startReactUnit);
    if (mode == 0) app.host.beep();
  }
  n.startMode = mode;
  ui::printAt(app.screen, 23, 60, "  " + n.startReactUnit + "=");
  n.startReact = ui::readNumberAt(app, 23, kValueCol);

  n.startRealShown = n.startReal;
  n.startReactShown = n.startReact;
  const double reactivePart = reactivePartAtF0(app, form);
  correctForReadout(n.startRealShown);
  correctForReadout(n.startReactShown);
  ui::printAt(app.screen, 22, 60, form.shownRealLabel + output::formatNumber(Format::Readout, n.startRealShown));
  ui::printAt(app.screen, 23, 60,
                 "  " + n.startReactUnit + "= " + output::formatNumber(Format::Readout, n.startReactShown));
  gammaOfStartValues(app, form, reactivePart);
}

void reflectionForm(App& app) {
  model::Network& n = app.net;
  ui::clearPromptLines(app);
  ui::printAt(app.screen, 22, 60, app.msg.msgReflectionCoeff);
  app.host.pause(kEchoPause);
  double magnitude = 0, phase = 0;
  for (;;) {
    ui::clearPromptLines(app);
    ui::printAt(app.screen, 22, 60, "|r|=");
    magnitude = ui::readNumberAt(app, 22, kValueCol);
    ui::printAt(app.screen, 23, 60, "phi=");
    phase = ui::readNumberAt(app, 23, kValueCol);
    if (magnitude >= 0 && magnitude < kMagnitudeLimit) break;
    app.host.beep();
  }
  n.startMag = magnitude;
  n.startPhase = phase;
  correctForReadout(n.startMag);
  correctForReadout(n.startPhase);
  ui::printAt(app.screen, 22, 60, "|r|= " + output::formatNumber(Format::Readout, n.startMag));
  ui::printAt(app.screen, 23, 60, "phi= " + output::formatNumber(Format::Angle, n.startPhase));
  const double angle = phase / n.degPerRad;
  app.readout.readoutGammaRe = std::cos(angle) * magnitude;
  app.readout.readoutGammaIm = std::sin(angle) * magnitude;
  n.startMode = 0;
}

// The first start point of a network only sets the drawn flag; later ones
// remove the marker that is on screen.
void removeStartMarker(App& app) {
  model::Network& n = app.net;
  if (n.nodeTable(0, model::kDrawnFlag) == 0)
    n.nodeTable(0, model::kDrawnFlag) = 1;
  else
    putMarker(app.screen, app.chart.startMarkerImage, app.chart.startMarkerX - 1, app.chart.startMarkerY - 1);
}

// Node 0 becomes readoutGammaRe/Im; the marker is drawn centred on viewport (x, y).
void placeStartPoint(App& app, double x, double y) {
  model::Network& n = app.net;
  n.nodeTable(0, model::kGammaRe) = app.readout.readoutGammaRe;
  n.nodeTable(0, model::kGammaIm) = app.readout.readoutGammaIm;
  n.arcTable(0, 0) = x;
  n.arcTable(1, 0) = y;
  putStartMarker(app, x, y);
}

// readoutGammaRe/Im as the new start point: its readouts, its marker, the
// whole network evaluated from it, and the "*" on the cursor row. A typed
// start becomes its readout's corrected value; a measured one (`exact`)
// stays the value its data give.
void startPointTail(App& app, bool exact = false) {
  removeStartMarker(app);
  clearStatusCell(app);
  // The marker goes where the point was before its readout corrected it.
  const std::complex<double> g{app.readout.readoutGammaRe, app.readout.readoutGammaIm};
  const double x = model::gammaToPixelX(g.real());
  const double y = model::gammaToPixelY(g.imag());
  showReadouts(app);
  if (exact) {
    app.readout.readoutGammaRe = g.real();
    app.readout.readoutGammaIm = g.imag();
  }
  placeStartPoint(app, x, y);
  model::evaluateWholeNetwork(app);
  app.readout.readoutGammaRe = app.net.nodeTable(0, model::kGammaRe);
  app.readout.readoutGammaIm = app.net.nodeTable(0, model::kGammaIm);
  selectCursorRow(app);
}

}  // namespace

void startImpedanceKey(App& app) {
  model::Network& n = app.net;
  app.load.present = false;
  n.promptRestore = 1;
  n.startMode = 0;
  for (;;) {
    clearStatusCell(app);
    ui::clearPromptLines(app);
    ui::printAt(app.screen, 22, 60, app.msg.msgStartFormMenu);
    const std::string key = ui::waitKey(app);
    ui::printAt(app.screen, 23, 60, "     ->" + ui::keyEcho(key));
    app.host.pause(kEchoPause);
    n.startForm = key;
    if (key == "C") {
      reflectionForm(app);
      break;
    }
    if (key == "I") {
      immittanceForm(app, kImpedanceForm);
      break;
    }
    if (key == "A") {
      immittanceForm(app, kAdmittanceForm);
      break;
    }
    app.host.beep();
  }
  startPointTail(app);
}

void startAtCursor(App& app) {
  model::Network& n = app.net;
  const ReadoutState& r = app.readout;
  app.load.present = false;
  n.promptRestore = 1;
  cursorReadout(app);
  removeStartMarker(app);
  placeStartPoint(app, app.chart.cursorX, app.chart.cursorY);
  model::evaluateWholeNetwork(app);
  selectCursorRow(app);
  showReadouts(app);
  ui::clearPromptLines(app);
  ui::printAt(app.screen, 22, 60, "|r|= " + output::formatNumber(Format::LongReadout, r.mag));
  ui::printAt(app.screen, 23, 60, "phi= " + output::formatNumber(Format::LongAngle, r.phi));
  n.startMag = r.mag;
  n.startPhase = r.phi;
  n.startMode = 0;
}

void putStartMarker(App& app, double x, double y) {
  app.chart.startMarkerX = x;
  app.chart.startMarkerY = y;
  putMarker(app.screen, app.chart.startMarkerImage, x - 1, y - 1);
}

void measuredStartPoint(App& app) {
  model::Network& n = app.net;
  const double undefined = std::numeric_limits<double>::quiet_NaN();
  const std::optional<std::complex<double>> g = rf::reflectionAt(app.load.data, n.f0 * 1e6, n.z0);
  app.readout.readoutGammaRe = g ? g->real() : undefined;
  app.readout.readoutGammaIm = g ? g->imag() : undefined;
  // A net file saved now holds the start as its value at f0.
  n.startMode = 0;
  n.startMag = g ? std::abs(*g) : undefined;
  n.startPhase = g ? std::arg(*g) * n.degPerRad : undefined;
  startPointTail(app, true);
}

void frequencyDependentStartPoint(App& app) {
  if (app.load.present) return measuredStartPoint(app);
  const ImmittanceForm* form = frequencyDependentForm(app.net.startMode);
  if (!form) return;
  gammaOfStartValues(app, *form, reactivePartAtF0(app, *form));
  startPointTail(app);
}

bool followsFrequency(double startMode) { return frequencyDependentForm(startMode) != nullptr; }

std::optional<std::complex<double>> typedStartAt(const model::Network& n, double frequencyMHz) {
  const ImmittanceForm* form = frequencyDependentForm(n.startMode);
  if (!form) return std::nullopt;
  const std::complex<double> g = gammaOfValues(n, *form, reactivePartAt(n, *form, frequencyMHz));
  if (!std::isfinite(g.real())) return std::nullopt;
  return g;
}

}  // namespace chart
