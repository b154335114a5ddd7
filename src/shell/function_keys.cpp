// The function-key actions and the event point that runs them.
#include "shell/function_keys.h"

#include <array>

#include "analysis/monte_carlo.h"
#include "chart/markers.h"
#include "chart/overlays.h"
#include "chart/readouts.h"
#include "chart/reference_prompts.h"
#include "chart/start_impedance.h"
#include "editor/element_editor.h"
#include "editor/tuning.h"
#include "model/evaluation.h"
#include "state/app.h"

namespace shell {

namespace {

using Action = void (*)(App&);

// The actions of F1..F10, in that order.
const std::array<Action, kFunctionKeys> kActions = {
    [](App& app) { chart::overlayKey(app, 0, eventPoint); },
    [](App& app) { chart::overlayKey(app, 1, eventPoint); },
    [](App& app) { chart::overlayKey(app, 2, eventPoint); },
    [](App& app) { chart::overlayKey(app, 3, eventPoint); },
    chart::frequencyPrompt,
    chart::selectNextNode,
    editor::cycleTuneStep,
    editor::editElement,
    chart::startAtCursor,
    analysis::monteCarlo,
};

// A function key pressed right after a tuning key is served before the main
// loop's empty poll that would evaluate the tuning: that evaluation runs
// first, so the key acts on nodes that match the values shown (F6 reads a
// node, F8 evaluates only from its own element on).
void servePendingEvaluation(App& app) {
  if (app.net.evalPending != 1) return;
  app.net.evalPending = 0;
  model::evaluateNetwork(app);
}

}  // namespace

void armFunctionKeys(App& app) { app.shell.functionKeys.armed = true; }

void eventPoint(App& app) { eventPoint(app, nullptr); }

void eventPoint(App& app, void (*afterEach)(App&)) {
  FunctionKeyState& fk = app.shell.functionKeys;
  if (!fk.armed || fk.held) return;
  for (;;) {
    bool served = false;
    for (int i = 0; i < kFunctionKeys; ++i) {
      if (!fk.pending[i] || fk.running[i]) continue;
      servePendingEvaluation(app);
      fk.pending[i] = false;
      fk.running[i] = true;
      if (kActions[i]) kActions[i](app);
      fk.running[i] = false;
      if (afterEach) afterEach(app);
      served = true;
      if (app.shell.quitRequested) return;
    }
    if (served) continue;
    // A press waiting at the host is taken only when nothing is pending, one
    // at a time, so presses that follow each other are served in turn (and a
    // key pressed during an action with event points runs inside it).
    const int n = platform::keys::functionKeyNumber(app.host.takeFunctionKey());
    if (n == 0) return;
    fk.pending[n - 1] = true;
  }
}

}  // namespace shell
