// Names of the files the program makes for itself, velmora-<what>-NNN.<ext>:
// each new one takes the number one above the highest present, so the newest
// file always has the highest number and a deleted one is never reused.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"

namespace platform {

inline constexpr int kHighestFileNumber = 999999;

// "velmora-<what>-NNN.<ext>", NNN at least three digits (001, 042, 1000).
std::string numberedFileName(const std::string& what, int number, const std::string& ext);

// The number of `name` when it is velmora-<what>-N.<ext> (N one to six
// digits, <ext> not empty and without a further dot, so that a temporary
// file beside one does not count), otherwise nothing.
std::optional<int> numberOfFileName(const std::string& name, const std::string& what);

// One above the highest number among `names` of the files velmora-<what>-N.*
// (1 when there is none); nothing when kHighestFileNumber is taken.
std::optional<int> nextFileNumber(const std::vector<std::string>& names, const std::string& what);

// The names of a set of new files among `names`: each `what` one above its
// highest number, the files of one `what` under the same number; nothing
// when a number is used up.
std::optional<std::vector<std::string>> newFileNames(const std::vector<std::string>& names,
                                                     const std::vector<NewFile>& files);

}  // namespace platform
