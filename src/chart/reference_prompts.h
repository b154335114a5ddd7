// The prompts for the reference impedance Z0 and the frequency f0.
#pragma once

struct App;

namespace chart {

// The "Z0=" prompt; 0 asks again. Shows the cursor readout and evaluates
// the network at the new z0.
void referenceImpedancePrompt(App& app);

// F5: the "f0(MHz)=" prompt, then the refresh at f0.
void frequencyPrompt(App& app);

// The "f0(MHz)=" entry and the storing of f0, without the refresh.
void askFrequency(App& app);

}  // namespace chart
