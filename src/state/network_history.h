// The history of the network's inputs for undo and redo: what the user gave
// (the element tables, the start as entered, z0, f0, the measured load), as
// it was before each change. Plain data; shell/network_history works it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "state/measured_load.h"
#include "state/network.h"

namespace shell {

// Everything a network is built from. Nodes beyond the start, arcs and
// readouts are worked out from it again.
struct NetworkInputs {
  model::ElemTable elemTable;
  model::AuxTable auxTable;
  decltype(model::Network::autotuneOff) autotuneOff;
  double elementCount = 0, f0 = 0, z0 = 0;
  double startMode = 0;
  std::string startForm, startReactUnit;
  double startReal = 0, startReact = 0, startRealShown = 0, startReactShown = 0;
  double startMag = 0, startPhase = 0;
  double startGammaRe = 0, startGammaIm = 0, startDrawn = 0;
  double startMarkX = 0, startMarkY = 0;  // where the start marker was put (arcTable(0, 0) and (1, 0))
  bool loadPresent = false;
  std::string loadFileName;
  // The load's data as it was, shared by every step that holds the same
  // data (a measured load may have many thousand points); loadRevision is
  // the App's load revision it was taken at.
  std::shared_ptr<const rf::TouchstoneData> loadData;
  std::uint64_t loadRevision = 0;
};

inline constexpr std::size_t kMaxUndoSteps = 100;

struct NetworkHistory {
  std::deque<NetworkInputs> undo;  // oldest first
  std::deque<NetworkInputs> redo;  // the next one to redo last
  std::optional<NetworkInputs> lastSeen;
  // The last change came from a tuning action, and no other key has been
  // given since: a further tuning change joins that step.
  bool tuningRunOpen = false;
};

}  // namespace shell
