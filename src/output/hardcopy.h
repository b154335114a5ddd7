// W: the hardcopy of the screen on the printer, preceded by the element
// list. A hardcopy is one print job: its bytes are collected in the order
// they are sent and handed to the host once, with the page they print as.
#pragma once

#include <cstdint>
#include <vector>

#include "state/network.h"

struct App;

namespace output {

using PrintBytes = std::vector<uint8_t>;

// The printer dialog ("E" dot matrix, "H" laser, then "G" big or any other
// key small; keys are compared exactly, so "e" or "h" print nothing) and
// the dump of whatever the screen shows (the chart, the schematic or the
// calculator). The prompt area is restored before the dump, so the dialog
// itself is never printed. The job and its preview go to Host::printJob.
void printScreenHardcopy(App& app);

// The element list, lines ended by CR LF: an empty line, the heading, then
// for every element an empty line before its line (kind, connection, main
// value, for "T" and "Z" the second value, for "T" the attenuation and the
// velocity factor, each in the table format after the display correction at
// position 6 by 1.0002), two line ends, and the line of f0 and z0.
void appendElementList(const model::Network& net, PrintBytes& job);

// The dot-matrix dump (Epson ESC/P): 44 bands of 8 screen rows, each
// ESC "Z" 128 7 and every column's byte three times, then LF CR; set-up and
// finishing codes around them. Every pixel whose colour is not 0 is a dot.
void appendDotMatrixDump(App& app, PrintBytes& job);

// The laser dump (HP PCL): 350 screen rows sent 2, 3 or 4 times (925 raster
// rows), pixels doubled; the whole screen at 300 dpi (small) or the chart
// area with its frame at 150 dpi (big). The frame's right edge turns red as
// the rows go out and is drawn again in colour 14 at the end.
void appendLaserDump(App& app, bool big, PrintBytes& job);

}  // namespace output
