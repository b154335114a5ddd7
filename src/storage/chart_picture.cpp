// Loading the chart picture qzt.pic into the overlay lists.
#include "storage/chart_picture.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "state/app.h"

namespace storage {

namespace {

// Reads no more of qzt.pic than the lists can take and merges its data into the 16-bit entries by
// shifting, so the result does not depend on the machine's byte order.
constexpr uint8_t kFormatMark = 253;
constexpr std::size_t kHeaderSize = 7;
constexpr std::size_t kCountLow = 5, kCountHigh = 6;

void copyData(const std::vector<uint8_t>& file, chart::ChartState& chart) {
  if (file.size() < kHeaderSize || file[0] != kFormatMark) return;
  const std::size_t declared = file[kCountLow] | (std::size_t{file[kCountHigh]} << 8);
  const std::size_t tableBytes = chart.overlayLists.size() * 2;
  // The subtraction cannot wrap, as files shorter than the header have already returned.
  const std::size_t count = std::min({declared, file.size() - kHeaderSize, tableBytes});
  for (std::size_t b = 0; b < count; ++b) {
    int16_t& entry = chart.overlayLists[b / 2];
    // Byte 3 goes to entry 1 with shift 8: if that entry is 0x1234 and the byte 0xAB, it becomes
    // 0xAB34.
    const unsigned shift = (b % 2) * 8;
    const unsigned kept = static_cast<uint16_t>(entry) & ~(0xFFu << shift);
    entry = static_cast<int16_t>(static_cast<uint16_t>(kept | (unsigned{file[kHeaderSize + b]} << shift)));
  }
}

}  // namespace

void loadChartPicture(App& app) {
  app.chart.overlayLength = kOverlayLastEntry;
  // Nothing after the header and the lists' 64206 bytes is ever used.
  const std::size_t usable = kHeaderSize + app.chart.overlayLists.size() * 2;
  std::optional<std::vector<uint8_t>> file = app.host.readFilePart("qzt.pic", 0, usable);
  // Tried only when the first read gave no file, not when that file lacks the mark.
  if (!file) file = app.host.readInstalledFile("qzt.pic");
  if (file) copyData(*file, app.chart);
}

}  // namespace storage
