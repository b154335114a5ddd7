// Reading files, and the installed data directory (the writes are in
// file_writes.cpp).
#include "platform/host_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Reads and writes whole files, parts of files and numbered print jobs in a given directory, and
// looks up installed data next to the executable. Paths are built by inDir, where an empty
// directory means the process's current one. Failures come back as nullopt, false or an empty
// name, with error_code overloads keeping the filesystem calls from throwing on file errors.
// Replacing a file goes through writeAtomically, while print jobs use writeNewFile, which refuses
// an existing path.
fs::path inDir(const std::string& dir, const std::string& name) {
  return dir.empty() ? fs::path(name) : fs::path(dir) / name;
}

std::optional<std::vector<uint8_t>> readPath(const fs::path& path) {
  std::error_code ec;
  // Missing files and directories both stop here; opening alone would not do, since a stream can
  // open a directory on some systems.
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Read in blocks: a byte at a time costs more than the rest of a start-up.
  std::vector<uint8_t> bytes;
  char block[16384];
  // The last read usually falls short and fails, yet gcount still tells how many bytes arrived:
  // 20000 bytes come as 16384 and then 3616. An empty file gives an empty vector, not nullopt.
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    bytes.insert(bytes.end(), block, block + in.gcount());
    if (!in) break;
  }
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<std::vector<uint8_t>> readFileIn(const std::string& dir, const std::string& name) {
  return readPath(inDir(dir, name));
}

bool removeFileIn(const std::string& dir, const std::string& name) {
  std::error_code ec;
  fs::remove(inDir(dir, name), ec);
  return !ec;
}

std::optional<std::vector<uint8_t>> readFilePartIn(const std::string& dir, const std::string& name,
                                                   std::uint64_t offset, std::size_t maxBytes) {
  const fs::path path = inDir(dir, name);
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  // An offset at or past the end is a success with no bytes. It also keeps the unsigned
  // subtraction below from wrapping.
  if (offset >= size) return std::vector<uint8_t>{};
  const std::uintmax_t left = size - offset;
  // With a size of 100, an offset of 90 and maxBytes 64, only 10 bytes are allocated.
  std::vector<uint8_t> bytes(static_cast<std::size_t>(std::min<std::uintmax_t>(left, maxBytes)));
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return std::nullopt;
  // Fewer bytes may arrive than were measured if the file shrank in between, so the unread tail is
  // cut off.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

std::optional<std::vector<uint8_t>> readInstalledData(const std::string& name) {
  std::error_code ec;
  // On Linux this link names the running executable, so the search does not depend on the current
  // directory.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  const fs::path dir = exe.parent_path();
  // The copy beside the executable wins; the share directory is tried only when that one cannot be
  // read.
  for (const fs::path& candidate : {dir / name, dir / ".." / "share" / "velmora" / name}) {
    if (auto bytes = readPath(candidate)) return bytes;
  }
  return std::nullopt;
}

}  // namespace platform
