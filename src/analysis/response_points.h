// The network's response over frequency, without drawing: the frequencies
// the response view and the exports use, and the end point and the
// network's two-port at each of them.
#pragma once

#include <vector>

#include "rf/touchstone_writer.h"
#include "state/analysis_state.h"

struct App;

namespace analysis {

// Points of the frequencies f0 +- 10 % when neither a sweep nor a measured
// load gives them.
inline constexpr int kDefaultPoints = 201;
inline constexpr double kDefaultSpan = 0.1;  // of f0, each side

NetworkFingerprint networkFingerprint(const App& app);
// Bit for bit.
bool sameNetwork(const NetworkFingerprint& a, const NetworkFingerprint& b);

// Keeps the frequencies a sweep evaluated (in any order, repeated or not;
// only finite positive ones count) with the network it evaluated.
void recordSweptFrequencies(App& app, std::vector<double> frequenciesMHz);

// The last sweep's frequencies while the network is the one it evaluated;
// otherwise the measured load's frequencies when there is a load; otherwise
// f0 +- 10 % in kDefaultPoints points (none when f0 is not a positive finite
// number).
std::vector<double> responseFrequencies(const App& app);

// The end point of the chain at each frequency: the network's two-port
// terminated in the start at that frequency; undefined where either is.
std::vector<rf::ReflectionPoint> endPointsAt(const App& app, const std::vector<double>& frequenciesMHz);

// The same from the network's two-port already worked out at each frequency.
std::vector<rf::ReflectionPoint> endPointsOf(const App& app, const std::vector<rf::TwoPortPoint>& network);

// The matching network's two-port at each frequency.
std::vector<rf::TwoPortPoint> networkAt(const App& app, const std::vector<double>& frequenciesMHz);

}  // namespace analysis
