// Scenario test helpers.
#include "support/scenario.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/headless/captures.h"

namespace testing_support {

namespace fs = std::filesystem;

// The process id separates test programs running at once, and the atomic counter separates
// directories within one process. A directory of the same name left by an earlier process is
// removed first, so the new one starts empty.
TempDir::TempDir() {
  static std::atomic<int> counter{0};
  const fs::path p = fs::temp_directory_path() /
                     ("velmora-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(p);
  fs::create_directories(p);
  path_ = p.string();
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error code keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& content) const {
  std::ofstream out(fs::path(path_) / name, std::ios::binary);
  out << content;
}

std::unique_ptr<shell::HeadlessRun> runKeys(const std::string& keys, const std::string& dir,
                                                         std::function<void(App&)> beforeStart,
                                                         std::function<void(App&)> atMainLoop) {
  TempDir fresh;
  shell::RunOptions options;
  options.dir = dir.empty() ? fresh.path() : dir;
  options.keys = keys;
  options.installedDir = VELMORA_BINARY_DIR;
  options.beforeStart = std::move(beforeStart);
  options.atMainLoop = std::move(atMainLoop);
  return shell::runHeadless(options);
}

std::string screenRow(const shell::HeadlessRun& run, int row) {
  std::istringstream lines(run.text());
  std::string line;
  for (int r = 1; r <= row && std::getline(lines, line); ++r) {
  }
  return line;
}

std::string screenCells(const platform::Screen& screen, int row, int col, int length) {
  std::string out;
  for (int c = col; c < col + length; ++c) {
    // A negative code becomes the question mark, so each cell yields exactly one byte.
    const int code = platform::headless::cellCode(screen, row, c);
    out += code < 0 ? '?' : static_cast<char>(code);
  }
  return out;
}

}  // namespace testing_support
