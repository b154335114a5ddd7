// The start-up sequence and the new-network reset, step by step. The steps
// of the reset are event points that hold the function keys until it ends.
#include "shell/new_network.h"

#include "chart/markers.h"
#include "chart/overlays.h"
#include "chart/readouts.h"
#include "chart/reference_prompts.h"
#include "model/chart_pixels.h"
#include "shell/function_keys.h"
#include "shell/help_screen.h"
#include "shell/language.h"
#include "state/app.h"
#include "storage/chart_picture.h"
#include "storage/config_file.h"
#include "ui/chart_area.h"
#include "ui/element_panel.h"
#include "ui/keyboard.h"
#include "ui/text_output.h"

namespace shell {

void startUp(App& app) {
  model::Network& net = app.net;
  app.screen.modeReset();
  chart::computeQArcTable(app);
  chart::captureLabelImages(app);
  app.screen.setTextColour(15);
  app.shell.entryColLimit = 79;
  model::setStartupConstants(net);
  app.shell.typematicAtStart = 32;
  app.shell.typematicAtQuit = 32;
  app.shell.netPathPrefix.clear();
  storage::readConfiguration(app);
  if (app.shell.typematicAtStart < 32) app.host.setKeyRepeat(app.shell.typematicAtStart);
  chooseLanguage(app);
  net.arcPoints = net.arcPointsSetting;
  net.arcPointsDrawn = net.arcPoints;
  ui::drawFrame(app.screen);
  app.shell.netSignature = "K.DRAMUSO";
  showHelpPage(app);
  ui::printAt(app.screen, 24, 2, app.msg.msgPleaseWait);
  storage::loadChartPicture(app);
  app.host.beep();
  ui::printAt(app.screen, 24, 2, app.msg.msgPressKeyContinue);
  ui::waitKey(app);
}

void newNetworkReset(App& app) {
  model::Network& net = app.net;
  // A function key pending when the reset begins (pressed during the restart
  // box) or pressed during it is served once the reset has finished, at the
  // main loop's first event point: nothing it draws or sets may be lost to
  // the screen reset or the cleared drawn flags, and it acts on the new
  // network. Before the keys are first armed they are ordinary keys anyway.
  FunctionKeyState& keys = app.shell.functionKeys;
  keys.held = true;
  app.chart.circleState = 0;
  model::resetNetworkScalars(net);
  app.chart.cursorX = model::kCentreX;
  app.chart.cursorY = model::kCentreY;
  ui::screenReset(app.screen);
  chart::referenceImpedancePrompt(app);
  chart::frequencyPrompt(app);
  app.screen.setTextColour(14);
  ui::printAt(app.screen, ui::kPanelHeadingRow, ui::kPanelColumn, app.msg.msgTableHeader);
  app.screen.setTextColour(15);
  ui::drawKeyLegend(app);
  chart::captureMarkerImages(app);
  chart::drawOverlayList(app, 0);
  chart::putOverlayLabel(app, 0);
  app.chart.cursorX = model::kCentreX;
  app.chart.cursorY = model::kCentreY;
  chart::showCursor(app);
  armFunctionKeys(app);
  app.screen.setTextColour(14);
  ui::printAt(app.screen, 25, 61, app.msg.msgStatusKeys);
  app.screen.setTextColour(15);
  for (int k = 1; k <= model::kMaxElements; ++k) net.autotuneOff(k, 0) = 0;
  app.shell.autotuneOffCount = 0;
  keys.held = false;
}

}  // namespace shell
