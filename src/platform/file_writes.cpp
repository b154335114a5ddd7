// Writing files whole or not at all: net files replaced through a temporary,
// the program's own files (print jobs, exports) put in place under a new
// number.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>

#include "platform/host_files.h"
#include "platform/numbered_files.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel's own limit
constexpr const char* kTemporaryMark = ".tmp-";
constexpr std::size_t kSuffixLength = 6;
constexpr const char kSuffixCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kCreateAttempts = 100;
constexpr mode_t kNewFileMode = 0666;  // less the umask
constexpr mode_t kPermissionBits = 0777;

fs::path inDir(const std::string& dir, const std::string& name) {
  return dir.empty() ? fs::path(name) : fs::path(dir) / name;
}

fs::path directoryOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// The bytes a write may still put into its temporary files before its fault
// (if any) stops it.
class FaultBudget {
 public:
  explicit FaultBudget(const WriteFault* fault) : fault_(fault), left_(fault ? fault->atByte : 0) {}
  // How many of `count` bytes reach the file; fewer when the fault stops the
  // write inside it.
  std::size_t allowed(std::size_t count) const { return fault_ ? std::min(left_, count) : count; }
  void spend(std::size_t count) { left_ -= std::min(left_, count); }
  bool hasFault() const { return fault_ != nullptr; }
  bool kills() const { return fault_ && fault_->kind == WriteFault::Kind::Kill; }

 private:
  const WriteFault* fault_;
  std::size_t left_;
};

// The file a name stands for: links followed, a dangling one to the name it
// holds; nothing for a loop of links or a link that cannot be read.
std::optional<fs::path> resolvedTarget(fs::path path) {
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? std::optional<fs::path>(path) : std::nullopt;
    if (!S_ISLNK(st.st_mode)) return path;
    std::error_code ec;
    const fs::path next = fs::read_symlink(path, ec);
    if (ec) return std::nullopt;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return std::nullopt;
}

bool inGroup(gid_t gid) {
  if (::getegid() == gid) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = ::getgroups(count, groups.data());
  return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

// Whether the user could have written the file in place. access() alone is
// always true for root, so the write bit of the user's class counts too: a
// file its owner made read-only is never replaced, by anyone.
bool userMayWrite(const fs::path& path, const struct stat& st) {
  if (::access(path.c_str(), W_OK) != 0) return false;
  if (st.st_uid == ::geteuid()) return (st.st_mode & S_IWUSR) != 0;
  if (inGroup(st.st_gid)) return (st.st_mode & S_IWGRP) != 0;
  return (st.st_mode & S_IWOTH) != 0;
}

bool isTemporaryOf(const std::string& entry, const std::string& stem) {
  if (entry.size() != stem.size() + kSuffixLength || entry.compare(0, stem.size(), stem) != 0) return false;
  return entry.find_first_not_of(kSuffixCharacters, stem.size()) == std::string::npos;
}

// Removes what a killed write of `target` left: its temporaries that are
// regular files or links (the link itself, never what it names).
void removeLeftoversOf(const fs::path& target) {
  const std::string stem = temporaryStemOf(target.filename().string());
  std::error_code ec;
  for (fs::directory_iterator it(directoryOf(target), ec), end; !ec && it != end; it.increment(ec)) {
    if (!isTemporaryOf(it->path().filename().string(), stem)) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
      ::unlink(it->path().c_str());
  }
}

std::string randomSuffix() {
  std::random_device entropy;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kSuffixCharacters - 2);
  std::string suffix;
  for (std::size_t i = 0; i < kSuffixLength; ++i) suffix += kSuffixCharacters[pick(entropy)];
  return suffix;
}

// A new temporary file beside `target`, open for writing; created only where
// no name exists (not even a link), so nothing else is ever written through.
std::optional<std::pair<fs::path, int>> createTemporary(const fs::path& target) {
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    fs::path temp = target;
    temp += kTemporaryMark + randomSuffix();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
    if (fd >= 0) return std::pair<fs::path, int>(temp, fd);
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

bool writeAll(int fd, const uint8_t* data, std::size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd, data, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

enum class TemporaryState { Written, Failed, Killed };
struct Temporary {
  TemporaryState state = TemporaryState::Failed;
  fs::path path;
};

// The bytes in a complete temporary file beside `target`, with the mode
// `keptMode` when given. On a failure nothing is left; a kill leaves the
// temporary as far as it got.
Temporary writeTemporary(const fs::path& target, const std::vector<uint8_t>& bytes, std::optional<mode_t> keptMode,
                         FaultBudget& budget) {
  const auto created = createTemporary(target);
  if (!created) return {};
  const auto& [path, fd] = *created;
  const std::size_t count = budget.allowed(bytes.size());
  bool ok = (!keptMode || ::fchmod(fd, *keptMode) == 0) && writeAll(fd, bytes.data(), count);
  budget.spend(count);
  if (ok && count < bytes.size() && budget.kills()) {
    ::close(fd);
    return {TemporaryState::Killed, path};
  }
  ok = ok && count == bytes.size() && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(path.c_str());
    return {};
  }
  return {TemporaryState::Written, path};
}

// Puts a complete temporary file in place as `target` when no file of that
// name exists. A hard link does that in one step; on a file system without
// them, a rename after a check.
bool placeWithoutReplacing(const fs::path& temp, const fs::path& target) {
  bool placed = ::link(temp.c_str(), target.c_str()) == 0;
  if (!placed && errno != EEXIST) {
    struct stat st {};
    placed = ::lstat(target.c_str(), &st) != 0 && errno == ENOENT && ::rename(temp.c_str(), target.c_str()) == 0;
  }
  ::unlink(temp.c_str());
  return placed;
}

bool writeAtomically(const fs::path& named, const std::vector<uint8_t>& bytes, const WriteFault* fault) {
  const std::optional<fs::path> target = resolvedTarget(named);
  if (!target) return false;
  std::optional<mode_t> keptMode;
  struct stat st {};
  if (::lstat(target->c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode) || !userMayWrite(*target, st)) return false;
    keptMode = st.st_mode & kPermissionBits;
  } else if (errno != ENOENT) {
    return false;
  }
  removeLeftoversOf(*target);
  FaultBudget budget(fault);
  const Temporary temp = writeTemporary(*target, bytes, keptMode, budget);
  if (temp.state != TemporaryState::Written) return false;
  if (budget.hasFault()) {
    // Every byte is written: the fault stops the rename.
    if (!budget.kills()) ::unlink(temp.path.c_str());
    return false;
  }
  if (::rename(temp.path.c_str(), target->c_str()) != 0) {
    ::unlink(temp.path.c_str());
    return false;
  }
  return true;
}

std::vector<std::string> writeNewFiles(const std::string& dir, const std::vector<NewFile>& files,
                                       const WriteFault* fault) {
  const std::optional<std::vector<std::string>> names = fileNamesIn(dir);
  if (!names || files.empty()) return {};
  struct Part {
    fs::path target;
    const std::vector<uint8_t>* bytes;
  };
  const std::optional<std::vector<std::string>> newNames = newFileNames(*names, files);
  if (!newNames) return {};
  std::vector<Part> parts;
  for (std::size_t i = 0; i < files.size(); ++i) parts.push_back({inDir(dir, (*newNames)[i]), &files[i].bytes});

  // Every part complete in its temporary before any is put in place.
  FaultBudget budget(fault);
  std::vector<fs::path> temps;
  const auto removeTemps = [&temps] {
    for (const fs::path& temp : temps) ::unlink(temp.c_str());
  };
  for (const Part& part : parts) {
    removeLeftoversOf(part.target);
    const Temporary temp = writeTemporary(part.target, *part.bytes, std::nullopt, budget);
    if (temp.state == TemporaryState::Killed) return {};
    if (temp.state == TemporaryState::Failed) {
      removeTemps();
      return {};
    }
    temps.push_back(temp.path);
  }
  if (budget.hasFault()) {
    if (!budget.kills()) removeTemps();
    return {};
  }
  std::vector<std::string> written;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (placeWithoutReplacing(temps[i], parts[i].target)) {
      written.push_back(parts[i].target.filename().string());
      continue;
    }
    for (std::size_t j = 0; j < i; ++j) ::unlink(parts[j].target.c_str());
    for (std::size_t j = i + 1; j < parts.size(); ++j) ::unlink(temps[j].c_str());
    return {};
  }
  return written;
}

std::string firstOf(const std::vector<std::string>& names) { return names.empty() ? "" : names.front(); }

}  // namespace

std::optional<std::vector<std::string>> fileNamesIn(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(dir.empty() ? fs::path(".") : fs::path(dir), ec);
  for (const fs::directory_iterator end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  if (ec) return std::nullopt;
  return names;
}

std::string temporaryStemOf(const std::string& name) { return name + kTemporaryMark; }

bool writeFileAtomicIn(const std::string& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
  return writeAtomically(inDir(dir, name), bytes, nullptr);
}

bool writeFileAtomicIn(const std::string& dir, const std::string& name, const std::vector<uint8_t>& bytes,
                       const WriteFault& fault) {
  return writeAtomically(inDir(dir, name), bytes, &fault);
}

std::vector<NewFile> printJobFiles(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& previewPng) {
  std::vector<NewFile> files = {{"print", "prn", bytes}};
  if (!previewPng.empty()) files.push_back({"print", "png", previewPng});
  return files;
}

std::vector<std::string> writeNewFilesIn(const std::string& dir, const std::vector<NewFile>& files) {
  return writeNewFiles(dir, files, nullptr);
}

std::vector<std::string> writeNewFilesIn(const std::string& dir, const std::vector<NewFile>& files,
                                         const WriteFault& fault) {
  return writeNewFiles(dir, files, &fault);
}

std::string writePrintJobIn(const std::string& dir, const std::vector<uint8_t>& bytes,
                            const std::vector<uint8_t>& previewPng) {
  return firstOf(writeNewFiles(dir, printJobFiles(bytes, previewPng), nullptr));
}

std::string writePrintJobIn(const std::string& dir, const std::vector<uint8_t>& bytes,
                            const std::vector<uint8_t>& previewPng, const WriteFault& fault) {
  return firstOf(writeNewFiles(dir, printJobFiles(bytes, previewPng), &fault));
}

}  // namespace platform
