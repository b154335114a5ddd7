// Ctrl-E: the response of the network written as files of the program's own
// into the current directory, over the response view's frequencies:
// velmora-sweep-NNN.s1p (the end point, Touchstone), velmora-sweep-NNN.csv
// (the same as a table) and velmora-network-NNN.s2p (the matching network
// alone as a two-port).
#pragma once

#include <string>
#include <vector>

#include "platform/host.h"

struct App;

namespace analysis {

// The three files' bytes over the response's frequencies.
std::vector<platform::NewFile> exportFiles(const App& app);

// The two rows the prompt area shows for the names written, in the
// program's language ("I" Italian, otherwise English); each at most 20
// characters.
std::vector<std::string> exportMessage(const std::string& language, const std::vector<std::string>& names);

// Writes the files; the prompt area names them until the next key, which
// then gives the prompt area back. A set that could not be written beeps
// and leaves nothing.
void exportKey(App& app);

}  // namespace analysis
