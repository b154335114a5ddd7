// The network model: the element chain, the node reflection coefficients,
// the drawn arc points and the scalars every subsystem reads or changes.
// One instance lives in the App for the whole run.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "state/table.h"

namespace model {

// Columns of the element tables.
enum ElemColumn { kKindCode = 0, kMainValue = 1, kConnCode = 2 };  // elemTable; 3..5 reserved
enum AuxColumn { kAuxValue = 0, kVelocityFactor = 1, kAttenuationDb = 2 };  // auxTable
enum NodeColumn { kGammaRe = 0, kGammaIm = 1, kDrawnFlag = 2 };  // nodeTable

// Kind and connection letters, stored as their character codes.
inline constexpr double kKindZ = 'Z', kKindL = 'L', kKindC = 'C', kKindT = 'T';
inline constexpr double kConnSeries = 'S', kConnParallel = 'P';

inline constexpr int kMaxElements = 8;

// Pi as the program stores it (eight digits): every reactance and line phase
// is worked out with it, so a two-port export agrees with the chart.
inline constexpr double kStoredPi = 3.1415927;
inline constexpr int kNoSelection = 9;  // selectedElement when none is selected

using ElemTable = Table<double, 11, 6>;
using AuxTable = Table<double, 11, 3>;
using NodeTable = Table<double, 21, 3>;
using ArcTable = Table<double, 211, 11, true>;

// Where the points of arcTable were drawn: arcPixels(k, j) holds the screen
// offset of point j of element k's arc as it was rounded and inverted (one
// row per element, so that an arc's pixels lie together), so that erasing it
// needs no second rounding; kArcPixelOffscreen: the point was not on the
// screen (or not finite); it is the screen's spare byte that nothing shows
// (platform::Screen::kNowhere). recorded[k] is how many points of element k
// the evaluation has recorded so far: points beyond it were never drawn by
// it and are worked out from arcTable. low[k] and high[k] are at most and at
// least every offset recorded for element k (the rows an erase may change),
// or left unknown (low the largest int32_t) by passes of one point, which do
// not need them.
// The arc table is kept column by column: an element's points lie together,
// each x beside its y.
inline constexpr int32_t kArcPixelOffscreen = 640 * 350;
struct ArcPixelTable : Table<int32_t, ArcTable::kCols, (ArcTable::kRows - 2) / 2 + 1> {
  std::array<int, ArcTable::kCols> recorded{};
  std::array<int32_t, ArcTable::kCols> low{}, high{};
};

struct Network {
  ElemTable elemTable;
  AuxTable auxTable;
  NodeTable nodeTable;
  ArcTable arcTable;
  ArcPixelTable arcPixels;
  Table<int16_t, 9, 1> autotuneOff;
  ElemTable elemTableCopy;  // Monte Carlo copies of the element tables
  AuxTable auxTableCopy;

  double f0 = 0;  // MHz
  double z0 = 0;  // ohm
  double elementCount = 0;
  double evalFirst = 0, evalLast = 0;
  int16_t evalPending = 0;
  double evalFromStart = 0;
  double arcPoints = 0, arcPointsDrawn = 0, arcPointsSetting = 0;
  double lightSpeed = 0;  // metre times MHz
  double piValue = 0, twoPi = 0, degPerRad = 0, dbFactor = 0;
  int16_t tuneStep = 0, tuneStepUser = 0;  // hundredths of a percent
  double tuneTarget = 0;
  double selectedElement = 0;
  double readoutAtElement = 0;
  double promptRestore = 0;
  double qCost = 0, qWeight = 0;
  double endGammaRe = 0, endGammaIm = 0;
  double endR = 0, endX = 0, endG = 0, endB = 0;
  double endPixelX = 0, endPixelY = 0;
  double markX = 0, markY = 0;
  // Arcs of many points are worked out four points at a time where the
  // processor can (model::useWideLanes), or two at a time when false.
  bool wideLanes = true;

  // Start impedance as entered.
  double startMode = 0;
  std::string startForm, startReactUnit;
  double startReal = 0, startReact = 0;
  double startRealShown = 0, startReactShown = 0;
  double startMag = 0, startPhase = 0;
};

// The constants set once at start-up, before the configuration is read.
void setStartupConstants(Network& net);

// The new-network reset of the model's scalars: the element tables keep
// their contents, every node's drawn flag is cleared.
void resetNetworkScalars(Network& net);

// Element k's fields (k = 1..elementCount); outside the tables they read 0.
inline double kindCode(const Network& n, int k) { return n.elemTable.get(k, kKindCode); }
inline double mainValue(const Network& n, int k) { return n.elemTable.get(k, kMainValue); }
inline double connCode(const Network& n, int k) { return n.elemTable.get(k, kConnCode); }
inline double auxValue(const Network& n, int k) { return n.auxTable.get(k, kAuxValue); }
inline double velocityFactor(const Network& n, int k) { return n.auxTable.get(k, kVelocityFactor); }
inline double attenuationDb(const Network& n, int k) { return n.auxTable.get(k, kAttenuationDb); }

}  // namespace model
