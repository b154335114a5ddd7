// The network's undo history: taking the inputs, comparing them, and
// putting them back.
#include "shell/network_history.h"

#include <cstring>
#include <iterator>
#include <utility>

#include "chart/readouts.h"
#include "state/app.h"
#include "storage/load_dialog.h"
#include "storage/network_redraw.h"
#include "ui/element_panel.h"
#include "ui/text_output.h"

namespace shell {

namespace {

// Bit for bit, so that NaN equals itself and 0 differs from -0.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

template <typename T>
bool sameTable(const T& a, const T& b) {
  for (int r = 0; r < T::kRows; ++r)
    for (int c = 0; c < T::kCols; ++c)
      if (!sameBits(a(r, c), b(r, c))) return false;
  return true;
}

bool sameInputs(const NetworkInputs& a, const NetworkInputs& b) {
  for (int k = 0; k < decltype(a.autotuneOff)::kRows; ++k)
    if (a.autotuneOff(k, 0) != b.autotuneOff(k, 0)) return false;
  const double as[] = {a.elementCount, a.f0, a.z0, a.startMode, a.startReal, a.startReact,
                       a.startRealShown, a.startReactShown, a.startMag, a.startPhase, a.startGammaRe,
                       a.startGammaIm, a.startDrawn, a.startMarkX, a.startMarkY};
  const double bs[] = {b.elementCount, b.f0, b.z0, b.startMode, b.startReal, b.startReact,
                       b.startRealShown, b.startReactShown, b.startMag, b.startPhase, b.startGammaRe,
                       b.startGammaIm, b.startDrawn, b.startMarkX, b.startMarkY};
  for (std::size_t i = 0; i < std::size(as); ++i)
    if (!sameBits(as[i], bs[i])) return false;
  return sameTable(a.elemTable, b.elemTable) && sameTable(a.auxTable, b.auxTable) && a.startForm == b.startForm &&
         a.startReactUnit == b.startReactUnit && a.loadPresent == b.loadPresent &&
         a.loadFileName == b.loadFileName && a.loadRevision == b.loadRevision;
}

void putInputs(App& app, const NetworkInputs& in) {
  model::Network& n = app.net;
  n.elemTable = in.elemTable;
  n.auxTable = in.auxTable;
  n.autotuneOff = in.autotuneOff;
  n.elementCount = in.elementCount;
  n.f0 = in.f0;
  n.z0 = in.z0;
  n.startMode = in.startMode;
  n.startForm = in.startForm;
  n.startReactUnit = in.startReactUnit;
  n.startReal = in.startReal;
  n.startReact = in.startReact;
  n.startRealShown = in.startRealShown;
  n.startReactShown = in.startReactShown;
  n.startMag = in.startMag;
  n.startPhase = in.startPhase;
  n.nodeTable(0, model::kGammaRe) = in.startGammaRe;
  n.nodeTable(0, model::kGammaIm) = in.startGammaIm;
  n.nodeTable(0, model::kDrawnFlag) = in.startDrawn;
  n.arcTable(0, 0) = in.startMarkX;
  n.arcTable(1, 0) = in.startMarkY;
  app.load.present = in.loadPresent;
  app.load.fileName = in.loadFileName;
  // The data is copied back only when it is other data than the App holds;
  // it then counts as data of its own (a revision no read has given).
  if (in.loadRevision != app.load.revision) {
    app.load.data = *in.loadData;
    ++app.load.revision;
  }
}

// The exclusion marks of the panel, which the fresh drawing leaves blank,
// and their count.
void showExclusions(App& app) {
  int16_t count = 0;
  app.screen.setTextColour(12);
  for (int k = 1; k <= model::kMaxElements; ++k) {
    count = static_cast<int16_t>(count + app.net.autotuneOff(k, 0));
    if (app.net.autotuneOff(k, 0) == 1) ui::printAt(app.screen, ui::elementRow(k), ui::kExclusionMarkColumn, "X");
  }
  app.screen.setTextColour(15);
  app.shell.autotuneOffCount = count;
}

// Moves the last step of `from` onto `to` and shows it.
void stepThrough(App& app, std::deque<NetworkInputs>& from, std::deque<NetworkInputs>& to) {
  recordNetworkChange(app, LastInput::Other);
  NetworkHistory& h = app.history;
  if (from.empty()) {
    app.host.beep();
    return;
  }
  to.push_back(std::move(*h.lastSeen));
  const NetworkInputs step = std::move(from.back());
  from.pop_back();
  showInputs(app, step, true);
}

}  // namespace

NetworkInputs currentInputs(const App& app) {
  const model::Network& n = app.net;
  NetworkInputs in;
  in.elemTable = n.elemTable;
  in.auxTable = n.auxTable;
  in.autotuneOff = n.autotuneOff;
  in.elementCount = n.elementCount;
  in.f0 = n.f0;
  in.z0 = n.z0;
  in.startMode = n.startMode;
  in.startForm = n.startForm;
  in.startReactUnit = n.startReactUnit;
  in.startReal = n.startReal;
  in.startReact = n.startReact;
  in.startRealShown = n.startRealShown;
  in.startReactShown = n.startReactShown;
  in.startMag = n.startMag;
  in.startPhase = n.startPhase;
  in.startGammaRe = n.nodeTable(0, model::kGammaRe);
  in.startGammaIm = n.nodeTable(0, model::kGammaIm);
  in.startDrawn = n.nodeTable(0, model::kDrawnFlag);
  in.startMarkX = n.arcTable(0, 0);
  in.startMarkY = n.arcTable(1, 0);
  in.loadPresent = app.load.present;
  in.loadFileName = app.load.fileName;
  in.loadRevision = app.load.revision;
  const std::optional<NetworkInputs>& seen = app.history.lastSeen;
  in.loadData = seen && seen->loadRevision == app.load.revision
                    ? seen->loadData
                    : std::make_shared<const rf::TouchstoneData>(app.load.data);
  return in;
}

void recordNetworkChange(App& app, LastInput last) {
  NetworkHistory& h = app.history;
  if (!h.lastSeen) {
    h.lastSeen = currentInputs(app);
    return;
  }
  NetworkInputs now = currentInputs(app);
  if (sameInputs(now, *h.lastSeen)) {
    if (last == LastInput::Other) h.tuningRunOpen = false;
    return;
  }
  const bool joinsRun = last == LastInput::Tuning && h.tuningRunOpen;
  if (!joinsRun) {
    h.undo.push_back(std::move(*h.lastSeen));
    if (h.undo.size() > kMaxUndoSteps) h.undo.pop_front();
    h.redo.clear();
  }
  h.tuningRunOpen = last == LastInput::Tuning;
  h.lastSeen = std::move(now);
}

void showInputs(App& app, const NetworkInputs& inputs, bool asSeen) {
  // A pending evaluation belongs to the network being replaced; the refresh
  // below draws the whole chain.
  app.net.evalPending = 0;
  storage::drawNetworkFresh(app, [&](App& a) { putInputs(a, inputs); });
  showExclusions(app);
  chart::refreshAtF0(app);
  if (app.load.present) storage::showMeasuredLoad(app);
  if (!asSeen) return;
  NetworkHistory& h = app.history;
  // The drawing works the start out again, as a load does; what it leaves
  // is what the next pass compares with, so the restoring is no step.
  NetworkInputs shown = inputs;
  shown.loadRevision = app.load.revision;  // the data put back is the data the App now holds
  h.lastSeen = std::move(shown);
  h.lastSeen = currentInputs(app);
  h.tuningRunOpen = false;
}

void undoKey(App& app) { stepThrough(app, app.history.undo, app.history.redo); }

void redoKey(App& app) { stepThrough(app, app.history.redo, app.history.undo); }

}  // namespace shell
