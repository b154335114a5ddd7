// State of the analyses: the sweep's frequencies, the Monte Carlo
// tolerances and trial count, the random generator, and the objective of
// the automatic tuning.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "state/network.h"
#include "state/random.h"
#include "state/synthesis_state.h"

namespace analysis {

// What the network's response over frequency depends on: the element tables
// and count, z0, the start as entered and placed, and the measured load.
// Numbers compare bit for bit, so that a value that is not a number compares
// equal to itself.
struct NetworkFingerprint {
  std::vector<double> numbers;
  std::string texts;
};

// The frequencies the last sweep evaluated the network at (MHz, rising, each
// once) and the network it evaluated; empty before the first sweep.
struct SweptFrequencies {
  std::vector<double> frequenciesMHz;
  NetworkFingerprint network;
};

// A band of a band design: `points` frequencies from low to high.
struct Band {
  double lowMHz = 0, highMHz = 0;
  int points = 0;
};

// What the last yield run found: the share of trials that met the SWR limit
// at every band point (percent) with its 95 % Wilson interval, the trials
// made, and the worst SWR of all of them and its frequency.
struct YieldResult {
  bool present = false;  // no run yet
  double percent = 0, low = 0, high = 0;
  double trials = 0;
  double worstSwr = 0, worstMHz = 0;
};

// The values one pass of the automatic tuning was made with: the main value
// of every element row (the only values the tuning steps) and the Q weight.
struct TuningPassValues {
  std::array<double, model::ElemTable::kRows> mainValues{};
  double qWeight = 0;
};

struct AnalysisState {
  double sweepStart = 0, sweepStop = 0, sweepStep = 0;  // MHz
  double savedF0 = 0;

  // Tolerances as fractions (the typed percent / 100).
  double tolZ = 0, tolC = 0, tolL = 0, tolLineLength = 0, tolLineImpedance = 0;
  bool tolerancesEntered = false;  // in this run of the program, for the yield
  double trialCount = 0;
  UniformRandom random;

  double matchCost = 0;
  // The passes the last automatic tuning made, and how many of them with a
  // Q weight (which works the figures out at every node): its benchmark
  // holds the run against as many passes of one point, of each kind.
  long long tuningPasses = 0, tuningWeightedPasses = 0;
  // When set, the automatic tuning also leaves here, pass by pass, the
  // element values and the Q weight each of its passes was made with: its
  // benchmark makes the same passes again without the tuning around them.
  std::vector<TuningPassValues>* tuningPassLog = nullptr;

  SweptFrequencies lastSweep;
  Band lastBand;  // the band last asked for (points 0: none yet)
  YieldResult lastYield;
  SynthesisState synthesis;  // what the last "@" offered
};

}  // namespace analysis
