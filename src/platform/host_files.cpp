// Reading and atomic writing of files, and the installed data directory.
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

namespace {

// The temporary file, then the rename; `fault` (when given) stops the write.
bool writeAtomically(const fs::path& target, const std::vector<uint8_t>& bytes, const WriteFault* fault) {
  fs::path temp = target;
  // += appends to the file name without a separator, so the temporary file stays in the target's
  // directory and the rename does not cross file systems.
  temp += ".tmp";
  const size_t count = fault ? std::min(fault->atByte, bytes.size()) : bytes.size();
  std::error_code ec;
  {
    // The stream lives only in this block, so the file is closed before it is renamed.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(count));
    out.flush();
    // This comes before the cleanup below, because a Kill has to leave the temporary file behind.
    if (fault && fault->kind == WriteFault::Kind::Kill) return false;
    // A Fail fault takes this path even when every byte was written, so the rename is never
    // reached.
    if (!out || fault) {
      out.close();
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

bool writeFileAtomicIn(const std::string& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
  return writeAtomically(inDir(dir, name), bytes, nullptr);
}

bool writeFileAtomicIn(const std::string& dir, const std::string& name, const std::vector<uint8_t>& bytes,
                       const WriteFault& fault) {
  return writeAtomically(inDir(dir, name), bytes, &fault);
}

namespace {

// Creates the file only when it does not exist yet ("x" mode), so two jobs
// can never share a number.
bool writeNewFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wbx");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose runs first, so the file is closed even after a short write, and an error while flushing
  // the last buffered bytes counts as a failure.
  return (std::fclose(f) == 0) && ok;
}

}  // namespace

std::string writePrintJobIn(const std::string& dir, const std::vector<uint8_t>& bytes,
                            const std::vector<uint8_t>& previewPng) {
  for (int n = 1; n <= 999999; ++n) {
    char stem[32];
    // The number is padded to at least three digits: 7 gives 007, 1000 stays 1000.
    std::snprintf(stem, sizeof stem, "velmora-print-%03d", n);
    const fs::path prn = inDir(dir, std::string(stem) + ".prn");
    const fs::path png = inDir(dir, std::string(stem) + ".png");
    std::error_code ec;
    // A number is skipped when either file exists, so a leftover preview is not paired with a new
    // job.
    if (fs::exists(prn, ec) || fs::exists(png, ec)) continue;
    if (!writeNewFile(prn, bytes)) {
      if (fs::exists(prn, ec)) continue;  // taken meanwhile by another program
      return "";
    }
    if (!previewPng.empty()) writeNewFile(png, previewPng);
    return prn.filename().string();
  }
  return "";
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
