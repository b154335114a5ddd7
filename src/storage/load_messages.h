// The texts of opening a measured load, in the program's two languages: the
// question, what a loaded file shows, and one line for each kind of file
// that cannot be used. At most 20 characters each, to fit the prompt area.
#pragma once

#include <cstddef>
#include <string>

#include "rf/touchstone.h"

namespace storage {

struct LoadTexts {
  const char* askName;       // row 22 above the name entry
  const char* notFound;
  const char* points;        // after the point count of a loaded file
};

// "I" Italian, anything else English.
const LoadTexts& loadTexts(const std::string& language);

// The line for a file refused with `error` (never None).
const char* loadErrorText(const std::string& language, rf::TouchstoneError error);

}  // namespace storage
