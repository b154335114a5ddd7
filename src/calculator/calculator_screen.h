// The "$" calculator: a box over the middle of the chart with two complex
// terms, an operator and the result in rectangular and polar form, driven by
// its own key loop. The registers are in app.calc and outlive every opening.
#pragma once

struct App;

namespace calculator {

// Saves the chart area, draws the calculator from the registers, runs its
// key loop until "$" and puts the chart back exactly as it was. Function keys
// pressed meanwhile stay pending for the main loop.
void openCalculator(App& app);

// Computes the result of the terms and the operator into resultRe and
// resultIm and shows it in both forms. A zero divisor or the logarithm of 0
// beeps once and shows the error banner; any other failure is a calculator
// fault (banner, beep, one second, beep). The result registers change only
// with a result that is shown: after a fault they hold the last one shown.
void computeResult(App& app);

// The error banner on the two result rows.
void showCalcError(App& app);

}  // namespace calculator
