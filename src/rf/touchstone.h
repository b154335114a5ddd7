// Touchstone files (versions 1.1 and 2.0) of one- and two-port networks, read
// into the reflection coefficient at port 1, and that reflection at any
// frequency inside the file's range, referred to another reference
// resistance. Pure: bytes in, values out, no host and no screen.
#pragma once

#include <complex>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/measured_load.h"

namespace rf {

// Bounds on what a read accepts, so that any input is refused or read in
// time linear in its size and in bounded memory.
inline constexpr std::size_t kTouchstoneMaxBytes = 64u << 20;
inline constexpr std::size_t kTouchstoneMaxPoints = 1'000'000;

// Why a file was refused: one value per message the program shows.
enum class TouchstoneError {
  None,
  Empty,                     // no bytes, or no frequency point at all
  TooLarge,                  // more than kTouchstoneMaxBytes bytes
  TooManyPoints,             // more than kTouchstoneMaxPoints frequency points
  NotTouchstone,             // a word or byte that is neither a number, a comment, an option line nor a keyword
  BadOptionLine,             // a word of the option line that is no unit, parameter, format or "R value"
  UnsupportedParameter,      // G or H parameters, or mixed-mode data
  PortCount,                 // a port count other than 1 or 2 (or none that can be told)
  BadKeyword,                // a keyword without its value, or with one it cannot have
  MissingKeyword,            // a version 2.0 file without [Number of Ports], [Number of Frequencies] or [Network Data]
  BadReference,              // a reference resistance that is not a positive number
  NotFinite,                 // a number (or a reflection it gives) that is not finite
  NegativeFrequency,         // a frequency below 0
  FrequenciesNotIncreasing,  // a frequency not above the one before it
  MissingValue,              // the data end inside a frequency point
  FrequencyCountMismatch,    // more or fewer points than [Number of Frequencies] says
};

// A short English name of the kind ("not finite"), for logs and tests; the
// program's messages are its own texts.
const char* touchstoneErrorName(TouchstoneError error);

// A read: the data, or why there are none and the line (counted from 1) where
// that was seen, 0 when it concerns the whole file.
struct TouchstoneRead {
  std::optional<TouchstoneData> data;
  TouchstoneError error = TouchstoneError::None;
  std::size_t line = 0;
};

// The port count a file name gives: N for a name ending in ".sNp" (any case,
// N of one or two digits), 0 for any other name.
int portsFromFileName(const std::string& name);

// Reads a file's bytes. `portsFromName` is what the name says (see
// portsFromFileName): a version 1.1 file has no port count of its own, and
// when the name says nothing (0) the count of values on the first data line
// tells it (3 for one port, 9 for two). A version 2.0 file's
// [Number of Ports] decides. Any bytes are refused or read in time linear in
// their size.
TouchstoneRead readTouchstone(const std::vector<uint8_t>& bytes, int portsFromName);

// The reflection at `frequencyHz` referred to `z0` ohms: re and im of S11
// interpolated linearly in frequency between the two points around it (in
// the file's reference), then referred to z0. Undefined (nullopt) outside
// [first, last] frequency, for a z0 that is not a positive number, and where
// the result would not be finite; a one-point file is defined at its one
// frequency only.
std::optional<std::complex<double>> reflectionAt(const TouchstoneData& data, double frequencyHz, double z0);

}  // namespace rf
