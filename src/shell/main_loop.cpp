// The main loop: poll, cursor keys, the deferred cursor readout, the key
// table, and the deferred evaluation after tuning keys.
#include "shell/main_loop.h"

#include <array>
#include <optional>
#include <string>

#include "analysis/auto_tuning.h"
#include "analysis/band_tuning.h"
#include "analysis/exports.h"
#include "analysis/frequency_sweep.h"
#include "analysis/response_view.h"
#include "analysis/synthesis_box.h"
#include "analysis/yield_run.h"
#include "calculator/calculator_screen.h"
#include "chart/markers.h"
#include "chart/readouts.h"
#include "chart/start_impedance.h"
#include "editor/points_per_arc.h"
#include "editor/standard_values_dialog.h"
#include "editor/tuning.h"
#include "model/evaluation.h"
#include "output/element_box.h"
#include "output/hardcopy.h"
#include "output/schematic.h"
#include "platform/mouse.h"
#include "shell/function_keys.h"
#include "shell/element_delete.h"
#include "shell/help_screen.h"
#include "shell/mouse_actions.h"
#include "shell/network_history.h"
#include "shell/restart_quit.h"
#include "state/app.h"
#include "storage/load_dialog.h"
#include "storage/net_file_dialogs.h"
#include "ui/keyboard.h"

namespace shell {

namespace {

using Action = void (*)(App&);

// A row of kKeys. The action is a plain function pointer, so a lambda used here cannot capture
// anything.
struct KeyAction {
  char key;
  Action action;
};

// The tuning keys: pair k raises (upper row) or lowers (lower row) element k.
constexpr std::array<char, 8> kMainUp = {'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K'};
constexpr std::array<char, 8> kMainDown = {'Z', 'X', 'C', 'V', 'B', 'N', 'M', ','};
constexpr std::array<char, 8> kSecondUp = {'a', 's', 'd', 'f', 'g', 'h', 'j', 'k'};
// Element 8 is lowered by ';' here but by ',' in kMainDown, since the comma has no lower-case form
// to tell the two rows apart.
constexpr std::array<char, 8> kSecondDown = {'z', 'x', 'c', 'v', 'b', 'n', 'm', ';'};

const KeyAction kKeys[] = {
    {platform::keys::kCtrlP, editor::pointsPerArcDialog},
    {platform::keys::kCtrlR, storage::loadNetDialog},
    {platform::keys::kCtrlS, storage::saveNetDialog},
    {platform::keys::kCtrlO, storage::openLoadDialog},
    {platform::keys::kCtrlE, analysis::exportKey},
    {platform::keys::kCtrlZ, undoKey},
    {platform::keys::kCtrlY, redoKey},
    {'#', analysis::autoTuning},
    {'&', analysis::bandTuning},
    {'%', analysis::yieldRun},
    {'T', chart::circleKey},
    {'t', chart::drawCircle},
    // A frequency key evaluates the whole chain, which covers any pending
    // evaluation of a tuning key.
    {'+', [](App& app) {
       editor::tuneFrequency(app, +1);
       app.net.evalPending = 0;
     }},
    {'-', [](App& app) {
       editor::tuneFrequency(app, -1);
       app.net.evalPending = 0;
     }},
    {'=', output::schematicView},
    {'^', chart::eraseRecordedPoints},
    {'P', chart::gammaModeKey},
    {'O', chart::impedanceModeKey},
    {'I', chart::startImpedanceKey},
    {'Y', chart::markPoint},
    {'W', output::printScreenHardcopy},
    {'U', output::elementBox},
    {'!', analysis::frequencySweep},
    {'/', analysis::autotuneExclusionKey},
    {'$', calculator::openCalculator},
    {'~', editor::standardValuesDialog},
    {'@', analysis::synthesisKey},
    {'r', restartKey},
    {'q', quitKey},
};

// Counts from 1 so that 0 can mean "not in this row": 'D' in kMainUp gives 3, which is also the
// element number passed to the tuning call.
int indexIn(const std::array<char, 8>& row, char c) {
  for (int k = 0; k < 8; ++k)
    if (row[k] == c) return k + 1;
  return 0;
}

bool isCursorKey(double scan) {
  return scan == platform::keys::kScanUp || scan == platform::keys::kScanDown ||
         scan == platform::keys::kScanLeft || scan == platform::keys::kScanRight;
}

// What a pass's key was to the undo history: a run of tuning keys and wheel
// notches is one step.
LastInput lastInputOf(const std::string& key) {
  if (key.empty()) return LastInput::None;
  const bool tuningKey = key.size() == 1 && (indexIn(kMainUp, key[0]) || indexIn(kMainDown, key[0]) ||
                                             indexIn(kSecondUp, key[0]) || indexIn(kSecondDown, key[0]));
  const std::optional<platform::MouseEvent> mouse = platform::keys::mouseEventOf(key);
  const bool wheel = mouse && mouse->kind == platform::MouseEvent::Kind::Wheel;
  return tuningKey || wheel ? LastInput::Tuning : LastInput::Other;
}

}  // namespace

bool dispatchKey(App& app, const std::string& key) {
  if (key == platform::keys::extended(platform::keys::kScanF11)) return analysis::responseView(app), true;
  if (key == platform::keys::extended(platform::keys::kScanDelete)) return deleteSelectedElement(app), true;
  if (key.size() != 1) return false;
  const char c = key[0];
  if (const int k = indexIn(kMainUp, c)) return editor::tuneMain(app, k, +1), true;
  if (const int k = indexIn(kMainDown, c)) return editor::tuneMain(app, k, -1), true;
  if (const int k = indexIn(kSecondUp, c)) return editor::tuneSecond(app, k, +1), true;
  if (const int k = indexIn(kSecondDown, c)) return editor::tuneSecond(app, k, -1), true;
  for (const KeyAction& entry : kKeys) {
    if (entry.key != c) continue;
    entry.action(app);
    return true;
  }
  return false;
}

void mainLoopPass(App& app) {
  ShellState& s = app.shell;
  s.keyString = ui::pollKey(app, true);
  s.scanCode = s.keyString.size() == 2 ? static_cast<unsigned char>(s.keyString[1]) : 0;
  if (const std::optional<platform::MouseEvent> mouse = platform::keys::mouseEventOf(s.keyString)) {
    mouseAction(app, *mouse);
    return;
  }
  if (isCursorKey(s.scanCode)) {
    chart::moveCursor(app, static_cast<int>(s.scanCode));
    s.cursorMoved = 1;
    return;
  }
  if (s.cursorMoved == 1) {
    s.cursorMoved = 0;
    chart::cursorReadout(app);
    return;
  }
  if (s.keyString == "?") {
    helpKey(app);
  } else if (dispatchKey(app, s.keyString)) {
    return;
  }
  if (app.net.evalPending == 1) {
    app.net.evalPending = 0;
    model::evaluateNetwork(app);
  } else if (s.keyString.empty()) {
    app.host.idle();
  }
}

void mainLoop(App& app) {
  LastInput last = LastInput::None;
  while (!app.shell.quitRequested) {
    // What the last pass's key changed is one undo step, and so is what the
    // function keys served at the event point change.
    recordNetworkChange(app, last);
    last = LastInput::Other;
    // A dropped file (or --load) is opened before the function keys pending
    // behind it are served, so that the keys typed after it find its start.
    if (const std::string dropped = app.host.takeDroppedFile(); !dropped.empty()) {
      storage::openMeasuredLoad(app, dropped);
      continue;
    }
    // Each function key served is a step of its own and ends a tuning run.
    eventPoint(app, [](App& a) { recordNetworkChange(a, LastInput::Other); });
    if (app.shell.quitRequested) break;
    mainLoopPass(app);
    last = lastInputOf(app.shell.keyString);
  }
}

}  // namespace shell
