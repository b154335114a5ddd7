// The fresh drawing of a network after a load, an undo or a delete.
#include "storage/network_redraw.h"

#include <string>

#include "chart/markers.h"
#include "chart/overlays.h"
#include "chart/readouts.h"
#include "chart/start_impedance.h"
#include "model/chart_pixels.h"
#include "output/element_line.h"
#include "output/number_text.h"
#include "state/app.h"
#include "ui/chart_area.h"
#include "ui/element_panel.h"
#include "ui/text_output.h"

namespace storage {

namespace {

using output::Format;

// Prints as much of the text as fits before the end of the row: a number
// too long for its format, or a long unit text from a file, must not run on
// into the chart area of the next row.
void printInRow(App& app, int row, int col, const std::string& text) {
  const std::size_t room = static_cast<std::size_t>(platform::kTextCols - col + 1);
  ui::printAt(app.screen, row, col, text.substr(0, room));
}

void showLoadedStartImpedance(App& app) {
  const model::Network& n = app.net;
  if (n.startMode == 0) {
    printInRow(app, 22, 60, "|r|= " + output::formatNumber(Format::Readout, n.startMag));
    printInRow(app, 23, 60, "phi= " + output::formatNumber(Format::Angle, n.startPhase));
    return;
  }
  if (n.startForm != "I" && n.startForm != "A") return;
  printInRow(app, 22, 60,
             (n.startForm == "I" ? "  R= " : "  G= ") + output::formatNumber(Format::Readout, n.startRealShown));
  printInRow(app, 23, 60, "  " + n.startReactUnit + "= " + output::formatNumber(Format::Readout, n.startReactShown));
}

}  // namespace

void drawNetworkFresh(App& app, const std::function<void(App&)>& setInputs) {
  model::Network& n = app.net;
  app.chart.circleState = 0;
  model::resetNetworkScalars(n);
  app.chart.cursorX = model::kCentreX;
  app.chart.cursorY = model::kCentreY;

  ui::screenReset(app.screen);
  app.screen.setTextColour(14);
  ui::printAt(app.screen, ui::kPanelHeadingRow, ui::kPanelColumn, app.msg.msgTableHeader);
  ui::printAt(app.screen, 25, 61, app.msg.msgStatusKeys);
  app.screen.setTextColour(15);
  ui::drawKeyLegend(app);
  chart::cursorReadout(app);

  setInputs(app);
  n.arcPointsDrawn = n.arcPoints;

  chart::drawOverlayList(app, 0);
  chart::putOverlayLabel(app, 0);
  // The marker goes where the start's reflection coefficient is; the place
  // the file gives for it (arcTable) stays as read, so that a save writes it
  // back unchanged.
  if (n.nodeTable(0, model::kDrawnFlag) == 1)
    chart::putStartMarker(app, model::gammaToPixelX(n.nodeTable(0, model::kGammaRe)),
                          model::gammaToPixelY(n.nodeTable(0, model::kGammaIm)));
  app.chart.cursorX = model::kCentreX;
  app.chart.cursorY = model::kCentreY;
  chart::showCursor(app);

  printInRow(app, 1, 60, output::formatNumber(Format::Frequency, n.z0) + " Ohm");
  printInRow(app, 2, 60, output::formatNumber(Format::Frequency, n.f0) + " MHz");
  for (int k = 1; k <= n.elementCount; ++k) output::showElementLine(app, k, false);

  app.screen.setViewportWholeScreen();
  app.screen.fillBox(472, 294, 639, 322, 0);
  ui::setChartViewport(app.screen);
  showLoadedStartImpedance(app);
}

}  // namespace storage
