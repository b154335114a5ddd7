// Loading the chart picture: which file is used, the format mark, and how
// much of the overlay lists a file fills.
#include "storage/chart_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "state/app.h"
#include "support/scenario.h"

namespace storage {
namespace {

using Bytes = std::vector<uint8_t>;
constexpr std::size_t kTableEntries = 3 * chart::kOverlayListSize;
// The last entry used in each list, as the picture's format documents them.
constexpr std::array<int16_t, 3> kDocumentedLastEntries = {10257, 10238, 6052};

// A picture file: the header with mark and count, then the data bytes.
std::string picture(uint8_t mark, unsigned count, const Bytes& data) {
  std::string file = {static_cast<char>(mark), 0, 0, 0, 0, static_cast<char>(count & 0xFF),
                      static_cast<char>(count >> 8)};
  file.append(data.begin(), data.end());
  return file;
}

// The overlay lists after loading with these files in the current and the
// installed directory (none there when empty).
struct Loaded {
  std::vector<int16_t> entries;
  std::array<int16_t, 3> lengths;
};

Loaded loadWith(const std::optional<std::string>& here, const std::optional<std::string>& installed) {
  const testing_support::TempDir dir, installedDir;
  if (here) dir.write("qzt.pic", *here);
  if (installed) installedDir.write("qzt.pic", *installed);
  platform::headless::HeadlessHost host({}, dir.path(), 10);
  host.setInstalledDir(installedDir.path());
  const auto app = std::make_unique<App>(host);
  loadChartPicture(*app);
  return {{app->chart.overlayLists.begin(), app->chart.overlayLists.end()}, app->chart.overlayLength};
}

struct PictureCase {
  const char* what;
  std::optional<std::string> here, installed;
  std::vector<int16_t> leading;  // the first entries; all later ones are 0
};

TEST(ChartPicture, FillsTheListsFromTheRightFile) {
  const std::string good = picture(253, 4, {0x01, 0x00, 0xFF, 0xFF});
  const std::vector<PictureCase> cases = {
      {"no file anywhere", std::nullopt, std::nullopt, {}},
      {"the current directory's file", good, std::nullopt, {1, -1}},
      {"the installed copy when the directory has none", std::nullopt, good, {1, -1}},
      {"a bad mark loads nothing, not even the installed copy", picture(252, 4, {1, 0, 2, 0}), good, {}},
      {"a file shorter than the header", std::string("\xFD\0\0\0\0\x04", 6), good, {}},
      {"N fills only the start", picture(253, 2, {0x34, 0x12, 0x78, 0x56}), std::nullopt, {0x1234}},
      {"a file shorter than N copies what is there", picture(253, 100, {0x00, 0x80, 0x05}), std::nullopt,
       {-32768, 5}},
      {"an odd N sets the low byte of the last entry", picture(253, 3, {0x34, 0x12, 0x56, 0x78}), std::nullopt,
       {0x1234, 0x56}},
      {"the end-of-file byte is ignored", picture(253, 2, {0x05, 0x00, 26}), std::nullopt, {5}},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Loaded loaded = loadWith(c.here, c.installed);
    std::vector<int16_t> expected = c.leading;
    expected.resize(kTableEntries, 0);
    EXPECT_EQ(loaded.entries, expected);
    EXPECT_EQ(loaded.lengths, kDocumentedLastEntries);
  }
}

TEST(ChartPicture, ALargerCountIsCutToTheLists) {
  Bytes data(70000);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i % 251);
  const Loaded loaded = loadWith(picture(253, 65535, data), std::nullopt);
  ASSERT_EQ(loaded.entries.size(), kTableEntries);
  for (std::size_t k = 0; k < kTableEntries; ++k) {
    const auto expected = static_cast<int16_t>(static_cast<uint16_t>(data[2 * k] | (data[2 * k + 1] << 8)));
    ASSERT_EQ(loaded.entries[k], expected) << "entry " << k;
  }
  // The lengths lie right after the lists: a copy running past them would show here.
  EXPECT_EQ(loaded.lengths, kDocumentedLastEntries);
}

}  // namespace
}  // namespace storage
