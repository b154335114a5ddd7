// ctrl-O and everything else that opens a measured load (a dropped file, a
// file named on the command line, a net file's companion): the file read as
// Touchstone and made the start impedance.
#pragma once

#include <string>

struct App;

namespace storage {

// Reads `name` (a file of the current directory or a path) and, when it is
// a Touchstone file the chart can use, makes it the start: the start point
// at f0, its readouts and the whole network drawn again, the file shown in
// the prompt area. A file that cannot be used shows why on row 22 for 3
// seconds, beeps, and changes nothing. True when the load was taken.
bool openMeasuredLoad(App& app, const std::string& name);

// The reading part of openMeasuredLoad: the file becomes the measured load
// (or why not is shown, as there), nothing is drawn. For a caller that
// refreshes the chart at f0 itself.
bool readMeasuredLoad(App& app, const std::string& name);

// ctrl-O: asks for the file name in the prompt area (Esc changes nothing)
// and opens it.
void openLoadDialog(App& app);

// The measured load in the prompt area: its file name (the end of it, when
// long) on row 22 and its point count on row 23.
void showMeasuredLoad(App& app);

}  // namespace storage
