// Entering the start impedance: the "I" dialog in its three forms, F9 at the
// cursor, and the start point that follows f0 when it was given with a
// capacitance or an inductance.
#pragma once

#include <complex>
#include <optional>

#include "state/network.h"

struct App;

namespace chart {

// I: the start impedance dialog (reflection coefficient, impedance or
// admittance). Wrong letters beep and ask again; the dialog ends only when
// a start point has been given. The prompt rows keep showing its values.
void startImpedanceKey(App& app);

// F9: the start point at the cursor.
void startAtCursor(App& app);

// For a measured load, or startMode 2 to 5: the start point again at the
// current f0 (from the load's data, or from startReal, startReact and
// startReactUnit); nothing is printed in the prompt rows. Moves the start
// marker, evaluates the whole network and shows the start readouts.
void frequencyDependentStartPoint(App& app);

// The measured load's start point at f0, exactly as its data give it (its
// readout corrected, the point not), or undefined outside the file's
// frequencies; startMode 0 with startMag and startPhase its value. Then as
// frequencyDependentStartPoint.
void measuredStartPoint(App& app);

// Puts the start marker centred on viewport (x, y) and keeps that place, so
// that the next start point removes exactly this marker.
void putStartMarker(App& app, double x, double y);

// Whether a start of this startMode follows f0: one given with a
// capacitance or an inductance (2 to 5).
bool followsFrequency(double startMode);

// The reflection coefficient of a start given with a capacitance or an
// inductance (startMode 2 to 5) at another frequency, worked out as the start
// point at f0 is (before its readout's display correction); nothing for any
// other start, or where it cannot be computed.
std::optional<std::complex<double>> typedStartAt(const model::Network& n, double frequencyMHz);

}  // namespace chart
