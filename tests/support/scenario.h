// Helpers for scenario tests: run the program headless on a key script in a
// fresh temporary directory and look at what it left.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shell/headless_runner.h"
#include "state/network.h"

namespace testing_support {

// A fresh, empty directory removed again at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  void write(const std::string& name, const std::string& content) const;

 private:
  std::string path_;
};

// Runs `keys` in `dir` (a fresh temporary directory when empty). The chart
// picture of the build is used as the installed copy.
// `atMainLoop` runs once the first new-network reset is done, just before
// the main loop.
std::unique_ptr<shell::HeadlessRun> runKeys(const std::string& keys, const std::string& dir = "",
                                                         std::function<void(App&)> beforeStart = {},
                                                         std::function<void(App&)> atMainLoop = {});

// The start of every session in English: language, Z0 = 50, f0 = 145.
inline const std::string kEnglish50at145 = "ex50<Enter>145<Enter>";

// Every pixel of the screen, for comparing two screens.
inline std::vector<uint8_t> frameOf(const platform::Screen& screen) {
  return std::vector<uint8_t>(screen.pixels(), screen.pixels() + platform::kScreenWidth * platform::kScreenHeight);
}

// Text of row `row` (1-based) of the screen read back, 80 characters (UTF-8).
std::string screenRow(const shell::HeadlessRun& run, int row);

// Characters [col, col + length) of a row, columns 1-based, as code page
// 437 bytes ("?" for a cell that is not one glyph).
std::string screenCells(const platform::Screen& screen, int row, int col, int length);
inline std::string screenCells(const shell::HeadlessRun& run, int row, int col, int length) {
  return screenCells(run.app.screen, row, col, length);
}

// Writes element k's values into the element tables as they hold them
// (kind and connection as character codes), without drawing anything.
inline void setElement(model::Network& n, int k, char kind, double value, char conn, double aux = 0,
                       double vf = 0, double att = 0) {
  n.elemTable(k, model::kKindCode) = kind;
  n.elemTable(k, model::kMainValue) = value;
  n.elemTable(k, model::kConnCode) = conn;
  n.auxTable(k, model::kAuxValue) = aux;
  n.auxTable(k, model::kVelocityFactor) = vf;
  n.auxTable(k, model::kAttenuationDb) = att;
}

}  // namespace testing_support
