// A configuration file, a chart picture or a net file of any size costs a few
// kilobytes: the readers take only what their values and the format need,
// which a host counting the bytes it hands out shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/key_script.h"
#include "shell/program.h"
#include "state/app.h"
#include "state/network.h"
#include "storage/chart_picture.h"
#include "storage/config_file.h"
#include "support/scenario.h"

namespace storage {
namespace {

// A headless host that counts the file bytes it hands out and refuses to
// read any file whole.
class CountingHost : public platform::headless::HeadlessHost {
 public:
  explicit CountingHost(const std::string& dir, const std::string& keys = "")
      : HeadlessHost(platform::parseKeyScript(keys).items, dir, 3600) {}
  std::optional<std::vector<uint8_t>> readFile(const std::string& name) override {
    ++wholeReads;
    return HeadlessHost::readFile(name);
  }
  std::optional<std::vector<uint8_t>> readFilePart(const std::string& name, std::uint64_t offset,
                                                   std::size_t maxBytes) override {
    auto part = HeadlessHost::readFilePart(name, offset, maxBytes);
    if (part) bytesRead += part->size();
    largestPart = std::max(largestPart, maxBytes);
    return part;
  }
  int wholeReads = 0;
  std::size_t bytesRead = 0;
  std::size_t largestPart = 0;
};

// Writes `head`, then `count` copies of `filler`, as `name` in `dir`.
void writeLarge(const testing_support::TempDir& dir, const std::string& name, const std::string& head,
                const std::string& filler, std::size_t count) {
  std::ofstream out(dir.path() + "/" + name, std::ios::binary);
  out << head;
  const std::string block(1 << 20, filler[0]);
  std::size_t left = count;
  for (; filler.size() == 1 && left >= block.size(); left -= block.size()) out << block;
  for (; left > 0; --left) out << filler;
}

struct ReadConfig {
  std::unique_ptr<CountingHost> host;
  std::unique_ptr<App> app;
};

ReadConfig readConfigIn(const testing_support::TempDir& dir) {
  ReadConfig r{std::make_unique<CountingHost>(dir.path()), nullptr};
  r.app = std::make_unique<App>(*r.host);
  model::setStartupConstants(r.app->net);
  r.app->shell.typematicAtStart = r.app->shell.typematicAtQuit = 32;
  readConfiguration(*r.app);
  return r;
}

TEST(LargeFiles, TheConfigurationIsReadOnlyAsFarAsItsSixValues) {
  // Six values, then 40 million empty lines.
  const testing_support::TempDir dir;
  writeLarge(dir, "qzt.cfg", "150\n30\n/nets/\nE\n4\n5\n", "\n", 40'000'000);
  const ReadConfig r = readConfigIn(dir);
  EXPECT_EQ(r.app->net.lightSpeed, 150);
  EXPECT_EQ(r.app->net.arcPointsSetting, 30);
  EXPECT_EQ(r.app->shell.netPathPrefix, "/nets/");
  EXPECT_EQ(r.app->shell.language, "E");
  EXPECT_EQ(r.app->shell.typematicAtStart, 4);
  EXPECT_EQ(r.app->shell.typematicAtQuit, 5);
  EXPECT_EQ(r.host->wholeReads, 0);
  EXPECT_LE(r.host->bytesRead, 65536u);

  // Only empty lines: every value keeps its default.
  const testing_support::TempDir empty;
  writeLarge(empty, "qzt.cfg", "", "\n", 40'000'000);
  const ReadConfig e = readConfigIn(empty);
  EXPECT_EQ(e.app->net.arcPointsSetting, 20);
  EXPECT_EQ(e.app->shell.typematicAtStart, 32);
  EXPECT_LE(e.host->bytesRead, 65536u);
}

TEST(LargeFiles, AHugeFieldKeepsItsStartAndTheValuesAfterItAreRead) {
  const testing_support::TempDir dir;
  writeLarge(dir, "qzt.cfg", "1\n2\n", "p", 30'000'000);
  {
    std::ofstream out(dir.path() + "/qzt.cfg", std::ios::binary | std::ios::app);
    out << "\nI\n7\n8\n";
  }
  const ReadConfig r = readConfigIn(dir);
  EXPECT_EQ(r.app->shell.netPathPrefix, std::string(4096, 'p'));
  EXPECT_EQ(r.app->shell.language, "I");
  EXPECT_EQ(r.app->shell.typematicAtQuit, 8);
  EXPECT_EQ(r.host->wholeReads, 0);
  EXPECT_LE(r.host->largestPart, 65536u);
}

TEST(LargeFiles, TheChartPictureIsReadOnlyAsFarAsTheFormatReaches) {
  const testing_support::TempDir dir;
  // Mark, count 4 and the entries 1001 and 5, then 50 MB of 0x7F.
  writeLarge(dir, "qzt.pic", std::string("\xFD\0\0\0\0\x04\0\xE9\x03\x05\0", 11), "\x7F", 50'000'000);
  CountingHost host(dir.path());
  host.setInstalledDir(dir.path() + "/none");
  const auto app = std::make_unique<App>(host);
  loadChartPicture(*app);
  EXPECT_EQ(app->chart.overlayLists[0], 1001);
  EXPECT_EQ(app->chart.overlayLists[1], 5);
  EXPECT_EQ(app->chart.overlayLists[2], 0);
  EXPECT_EQ(host.wholeReads, 0);
  EXPECT_LE(host.bytesRead, 7u + 64206u);
}

// A session of `keys` in `dir` on a counting host.
struct CountedSession {
  std::unique_ptr<CountingHost> host;
  std::unique_ptr<App> app;
};

CountedSession runCounted(const testing_support::TempDir& dir, const std::string& keys) {
  CountedSession s{std::make_unique<CountingHost>(dir.path(), keys), nullptr};
  s.host->setInstalledDir(VELMORA_BINARY_DIR);
  s.app = std::make_unique<App>(*s.host);
  try {
    shell::runApp(*s.app);
  } catch (const platform::HostEnded&) {
  }
  return s;
}

// The net file's bytes as a save writes them, read back from `dir`.
std::string savedNetFile(const testing_support::TempDir& dir) {
  testing_support::runKeys(testing_support::kEnglish50at145 + "II25<Enter>X10<Enter><Ctrl-S>1<Enter>", dir.path());
  std::ifstream in(dir.path() + "/1.qzt", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::string kLoad = testing_support::kEnglish50at145 + "<Ctrl-R>2<Enter>";

// A file of 4 GiB without a line end (a sparse one: it takes no disk space)
// is not a net file from its first byte on: the load reads one piece and
// changes nothing.
TEST(LargeFiles, ANetFileWithoutLineEndsIsReadOnlyUntilItCannotBeOne) {
  const testing_support::TempDir dir;
  for (const std::string head : {"", "K.DRAMUSO", "  K.DRAMUSOK.DRAMUSO"}) {
    dir.write("2.qzt", head);
    std::filesystem::resize_file(dir.path() + "/2.qzt", (std::uint64_t{4} << 30) + 17);
    const CountedSession s = runCounted(dir, kLoad);
    EXPECT_EQ(s.app->net.f0, 145) << head;
    EXPECT_EQ(s.host->wholeReads, 0) << head;
    EXPECT_LE(s.host->bytesRead, 65536u) << head;
  }
}

// Once line 127 is read, nothing after it can change what the load sets:
// a net file followed by hundreds of megabytes (on its last line, or after
// it) is read as far as its last value.
TEST(LargeFiles, ANetFileIsReadOnlyAsFarAsItsLastLine) {
  const testing_support::TempDir dir;
  const std::string saved = savedNetFile(dir);
  for (const bool lastLineEnded : {false, true}) {
    // The last line " 7" without its end, the zero bytes after it on the
    // same line; or the whole file, then zero bytes.
    const std::string head =
        lastLineEnded ? saved : saved.substr(0, saved.rfind("\r\n", saved.size() - 3) + 2) + " 7";
    dir.write("2.qzt", head);
    std::filesystem::resize_file(dir.path() + "/2.qzt", std::uint64_t{300} << 20);
    const CountedSession s = runCounted(dir, kLoad);
    EXPECT_EQ(s.app->net.startReal, 25) << lastLineEnded;
    EXPECT_EQ(s.app->net.elemTable(10, 5), lastLineEnded ? 0 : 7);
    EXPECT_LE(s.host->bytesRead, 65536u) << lastLineEnded;
  }
}

}  // namespace
}  // namespace storage
