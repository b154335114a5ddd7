// The band a band design works over: its lowest and highest frequency and
// its number of points, asked in the prompt area with the entry field.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "state/analysis_state.h"

struct App;

namespace analysis {

inline constexpr int kFewestBandPoints = 2, kMostBandPoints = 1001, kDefaultBandPoints = 21;

// `points` frequencies from low to high, evenly spaced, both ends included
// (low itself when points is 1).
std::vector<double> bandFrequencies(const Band& band);

// Asks for the lowest frequency, the highest and the number of points, each
// question on row 22 and its answer with the entry field at row 23. Enter alone keeps a frequency of the last band
// asked (f0 - 10 % and f0 + 10 % the first time) and takes 21 points. A
// frequency that is not a positive finite number, a highest frequency not
// above the lowest, or a number of points that is not a whole number from 2
// to 1001 beeps and is asked again. The prompt area is the caller's to save
// and give back. The band is kept in the analysis state as the last one.
Band askBand(App& app);

// One question of the prompt area: `question` on row 22, `label` and the
// entry field after it on row 23. Enter alone answers `whenEmpty`; an answer
// `usable` refuses beeps and is asked again.
double askPromptNumber(App& app, const char* question, const char* label, double whenEmpty,
                       const std::function<bool(double)>& usable);

}  // namespace analysis
