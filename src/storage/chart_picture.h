// Loading the chart picture qzt.pic into the overlay lists.
#pragma once

#include <array>
#include <cstdint>

struct App;

namespace storage {

// The last entry used in each of the three overlay lists: constants of the
// program, not stored in the picture.
inline constexpr std::array<int16_t, 3> kOverlayLastEntry = {10257, 10238, 6052};

// Sets overlayLength to kOverlayLastEntry and fills overlayLists from
// "qzt.pic" in the current directory, or from the copy installed with the
// program when the current directory has no such file.
//
// The file is a memory image: a 7-byte header (byte 0 the mark 253, bytes
// 5-6 the count N of data bytes, little-endian) and then the data, the
// lists' 16-bit little-endian entries from the first entry of list 0 on.
// - A file shorter than the header or without the mark loads nothing.
// - At most N data bytes are copied, and never more than the file holds or
//   the lists can take (3 x 10701 entries, 64206 bytes): a short file fills
//   only the start, a larger N is cut to the lists' size. Whatever follows
//   the N bytes (such as an end-of-file byte 26) is ignored.
// - The bytes go into the lists as into memory: an odd count sets only the
//   low byte of its last entry and leaves the high byte as it was.
// Entries the file does not reach keep their contents (zero at start-up).
void loadChartPicture(App& app);

}  // namespace storage
