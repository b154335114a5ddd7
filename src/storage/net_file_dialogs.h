// ctrl-S and ctrl-R: saving the working state to a numbered net file and
// loading one back, with the "N=" dialog in the prompt area.
#pragma once

#include <string>

struct App;

namespace storage {

// The file a typed name stands for: the configured prefix, the text exactly
// as typed, ".qzt" (12 gives 12.qzt, 0012 gives 0012.qzt, 1.5 gives 1.5.qzt).
// The entry field takes only digits, ".", "-", "E" and "e", so a name never
// leaves the prefix's directory.
std::string netFileName(const std::string& prefix, const std::string& typed);

// The file beside a net file that holds the measured load saved with it.
std::string loadCompanionName(const std::string& netName);

// ctrl-S: asks for N (1..999999; 0 or an empty field cancels) and writes the
// file, replacing one of that name. The old file is replaced only once the
// new one is wholly written; a file that cannot be written beeps. The
// measured load, if any, goes beside it (loadCompanionName), written the same
// way; a save without one removes an old companion. The screen and the model
// are unchanged.
void saveNetDialog(App& app);

// ctrl-R: clears the autotuning exclusions and their marks, asks for N and
// loads the file: the chart is reset and redrawn with overlay 0, the
// network, the start marker and the start impedance are shown, and the whole
// chain is drawn at the loaded f0 (from the measured load saved beside it,
// when there is one). A file that cannot be read shows "File not found" for 3
// seconds; a file without the signature changes nothing.
void loadNetDialog(App& app);

}  // namespace storage
