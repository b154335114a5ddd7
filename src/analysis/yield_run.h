// The yield of a design (%): the share of boards built within the Monte
// Carlo tolerances that meet an SWR limit over a band, with its 95 %
// interval, the worst SWR of all trials, and each trial's end point at its
// worst frequency left on the chart as a recorded point.
#pragma once

struct App;

namespace analysis {

// Asks the SWR limit (a number above 1, asked again with a beep otherwise),
// the band (askBand) and the number of trials (a whole number from 1 to
// 99999, likewise), after the Monte Carlo tolerances when none were entered
// in this run of the program. Each trial draws the values as a Monte Carlo
// trial draws them and passes when the SWR is at or below the limit at
// every band point; ESC (one poll per trial) stops the run. The nominal
// values are put back, the result is shown until a key and kept in the
// analysis state, and the band is recorded as the last sweep's.
void yieldRun(App& app);

// The 95 % Wilson score interval of a share of `passed` in `trials`
// (trials > 0), in percent.
struct YieldInterval {
  double low, high;
};
YieldInterval wilsonInterval(double passed, double trials);

// The bits a trial's point is drawn with: light green for a pass (the mark
// bits of the Monte Carlo dots), light red for a failure. Both include bit
// 8, so the recorded points' rule of one point a pixel holds for both.
inline constexpr int kYieldPassBits = 10, kYieldFailBits = 12;

}  // namespace analysis
