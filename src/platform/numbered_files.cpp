// The numbering of the program's own files.
#include "platform/numbered_files.h"

#include <cstdio>
#include <map>

namespace platform {

namespace {

std::string prefixOf(const std::string& what) { return "velmora-" + what + "-"; }

}  // namespace

std::string numberedFileName(const std::string& what, int number, const std::string& ext) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", number);
  return prefixOf(what) + digits + "." + ext;
}

std::optional<int> numberOfFileName(const std::string& name, const std::string& what) {
  const std::string prefix = prefixOf(what);
  if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  std::size_t at = prefix.size();
  int number = 0, digits = 0;
  for (; at < name.size() && name[at] >= '0' && name[at] <= '9'; ++at, ++digits) {
    if (digits == 6) return std::nullopt;
    number = number * 10 + (name[at] - '0');
  }
  if (digits == 0 || at >= name.size() || name[at] != '.') return std::nullopt;
  const std::string ext = name.substr(at + 1);
  if (ext.empty() || ext.find('.') != std::string::npos) return std::nullopt;
  return number;
}

std::optional<int> nextFileNumber(const std::vector<std::string>& names, const std::string& what) {
  int highest = 0;
  for (const std::string& name : names) {
    const std::optional<int> number = numberOfFileName(name, what);
    if (number && *number > highest) highest = *number;
  }
  if (highest >= kHighestFileNumber) return std::nullopt;
  return highest + 1;
}

std::optional<std::vector<std::string>> newFileNames(const std::vector<std::string>& names,
                                                     const std::vector<NewFile>& files) {
  std::map<std::string, int> numbers;
  std::vector<std::string> out;
  for (const NewFile& file : files) {
    auto known = numbers.find(file.what);
    if (known == numbers.end()) {
      const std::optional<int> number = nextFileNumber(names, file.what);
      if (!number) return std::nullopt;
      known = numbers.emplace(file.what, *number).first;
    }
    out.push_back(numberedFileName(file.what, known->second, file.ext));
  }
  return out;
}

}  // namespace platform
