// State of the readouts: the reflection coefficient shown, the two readout
// modes, and the quantities computed for the last readout. R, X, G and B of
// the readout live in the network model (endR, endX, endG, endB); the rest is
// kept here so that P and O can print the same readout again.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace chart {

// The result of a pure function for the last inputs it was worked out from.
// The inputs are compared by their bytes, so that a NaN input counts as the
// same input again and -0 as a different one from 0; every field of Inputs
// takes part, so a field added to it keys the result too. (Padding bytes, if
// Inputs ever had any, could only make the same inputs look different, which
// costs a recomputation and never serves a stale result.)
template <typename Inputs, typename Result>
struct LastResult {
  bool valid = false;
  Inputs in{};
  Result out{};
};

// What the quantities of a point that do not depend on f0 are worked out
// from: the reflection coefficient, z0 and the degrees-per-radian factor.
struct PointInputs {
  double gammaRe = 0, gammaIm = 0, z0 = 0, degPerRad = 0;
};
struct PointFigures {
  double endR = 0, endX = 0, endG = 0, endB = 0;  // R, X, G and B
  double q = 0, mag = 0, swr = 0, phi = 0, rp = 0, xp = 0, absZ = 0;
};
// The level in dB: the magnitude and the dB factor.
struct LevelInputs {
  double mag = 0, dbFactor = 0;
};
// The display correction: the value and the factor applied to it.
struct CorrectionInputs {
  double value = 0, factor = 0;
};

struct ReadoutState {
  double readoutGammaRe = 0, readoutGammaIm = 0;
  int16_t zReadoutMode = 0;      // O: 0 B and X, 1 Cp and Cs, 2 Lp and Ls
  int16_t gammaReadoutMode = 0;  // P: 0 |r| and phi, 1 Rer and Imr, 2 dB and phi

  double q = 0;        // abs(B / G)
  double mag = 0;      // magnitude of the reflection coefficient
  double swr = 0;      // standing-wave ratio (negative outside the unit circle)
  double phi = 0;      // phase of the reflection coefficient, degrees, 0 <= phi < 360
  double rp = 0, xp = 0;  // parallel resistance and reactance, ohm
  double absZ = 0;     // ohm
  double omega = 0;    // 2 pi f0, Mrad/s
  double ls = 0, lp = 0;  // series and parallel inductance, microhenry
  double cs = 0, cp = 0;  // series and parallel capacitance, picofarad
  double gs = 0, bs = 0;  // G and B as shown, siemens
  double db = 0;       // 20 log10(mag)

  // A run that refreshes the readouts at every pass (the sweep) sets
  // keepShown while nothing else prints on rows 3 to 11: a row whose label,
  // format and value are bit for bit those it shows is then not printed
  // again. shownRows[row] is what the row shows, as far as it is known:
  // every part of the text printed.
  struct ShownRow {
    bool valid = false;
    std::string label;
    int format = 0;
    uint64_t bits = 0;
    std::string tail;
    int length = 0;  // characters printed
  };
  bool keepShown = false;
  std::array<ShownRow, 12> shownRows;
  bool cursorRowMarked = false;  // the "*" stands at row 21, and nothing else selects
  // A block of rows printed whole while they were kept: its mode and the
  // bits of its values, in the order it prints them.
  struct ShownBlock {
    bool valid = false;
    int mode = 0;
    std::array<uint64_t, 7> bits{};
  };
  ShownBlock impedanceBlock, reflectionBlock;

  // The display correction of each corrected value: the last value and
  // factor it was worked out for, and its result.
  std::array<LastResult<CorrectionInputs, double>, 16> corrections;
  // The quantities that depend only on the point and z0 (R to |z|): a sweep
  // shows the same start point at every frequency.
  LastResult<PointInputs, PointFigures> pointFigures;
  // The level in dB of the magnitude.
  LastResult<LevelInputs, double> level;

  // Set by a run for a step whose screen cannot be seen: the readouts are
  // worked out as always but not printed, and the rows keep what they show.
  bool unseen = false;
};

// Forgets what rows 3 to 11 show and stops keeping it.
inline void stopKeepingShown(ReadoutState& r) {
  r.keepShown = false;
  r.cursorRowMarked = false;
  r.impedanceBlock.valid = r.reflectionBlock.valid = false;
  for (ReadoutState::ShownRow& row : r.shownRows) row.valid = false;
}

}  // namespace chart
