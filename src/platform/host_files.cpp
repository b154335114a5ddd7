// Reading and atomic writing of files, and the installed data directory.
#include "platform/host_files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

fs::path inDir(const std::string& dir, const std::string& name) {
  return dir.empty() ? fs::path(name) : fs::path(dir) / name;
}

std::optional<std::vector<uint8_t>> readPath(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<std::vector<uint8_t>> readFileIn(const std::string& dir, const std::string& name) {
  return readPath(inDir(dir, name));
}

bool writeFileAtomicIn(const std::string& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
  const fs::path target = inDir(dir, name);
  fs::path temp = target;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ec;
      fs::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

std::optional<std::vector<uint8_t>> readInstalledData(const std::string& name) {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  const fs::path dir = exe.parent_path();
  for (const fs::path& candidate : {dir / name, dir / ".." / "share" / "velmora" / name}) {
    if (auto bytes = readPath(candidate)) return bytes;
  }
  return std::nullopt;
}

}  // namespace platform
