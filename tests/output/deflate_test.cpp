// The program's deflate read back by zlib's own inflater, byte for byte, for
// data of every kind: none, one byte, long runs, repeats farther back than a
// match may reach, text, and noise that does not compress.
#include "output/deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> inflated(const std::vector<uint8_t>& stream, std::size_t expectedSize) {
  std::vector<uint8_t> out(expectedSize + 1);
  uLongf size = static_cast<uLongf>(out.size());
  if (uncompress(out.data(), &size, stream.data(), static_cast<uLong>(stream.size())) != Z_OK) return {1, 2, 3};
  out.resize(size);
  return out;
}

std::vector<uint8_t> noise(std::size_t n, uint32_t seed) {
  std::vector<uint8_t> bytes(n);
  for (uint8_t& b : bytes) {
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(seed >> 24);
  }
  return bytes;
}

TEST(Deflate, ZlibReadsBackEveryKindOfData) {
  const std::vector<uint8_t> block = noise(1000, 7);
  std::vector<uint8_t> farRepeat = block;  // the same 1000 bytes again 40000 bytes later
  const std::vector<uint8_t> gap = noise(40000, 9);
  farRepeat.insert(farRepeat.end(), gap.begin(), gap.end());
  farRepeat.insert(farRepeat.end(), block.begin(), block.end());
  std::vector<uint8_t> nearRepeat;  // repeats at every distance up to the window's edge
  for (int i = 0; i < 40; ++i) nearRepeat.insert(nearRepeat.end(), block.begin(), block.begin() + 25 * i + 3);
  const std::string text = "elem    conn.     val         Zt/x        a          v\r\n L       S     +2.200E-02 \r\n";
  std::vector<uint8_t> texts;
  for (int i = 0; i < 500; ++i) texts.insert(texts.end(), text.begin(), text.end());
  std::vector<uint8_t> runs;
  for (int i = 0; i < 300; ++i) runs.insert(runs.end(), static_cast<std::size_t>(i * 7 % 600 + 1), static_cast<uint8_t>(i));

  const struct {
    const char* what;
    std::vector<uint8_t> raw;
    std::size_t atMost;  // bytes of the stream
  } cases[] = {
      {"nothing", {}, 16},
      {"one byte", {0xFF}, 16},
      {"two bytes", {1, 2}, 16},
      {"a run of a megabyte", std::vector<uint8_t>(1 << 20, 0xFF), 8000},
      {"runs of all lengths", runs, 4000},
      {"a far repeat", farRepeat, 42200},
      {"near repeats", nearRepeat, 2000},
      {"text", texts, 1000},
      {"noise", noise(200000, 3), 200000 + 40 + 5 * 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> stream = output::zlibStream(c.raw);
    EXPECT_EQ(inflated(stream, c.raw.size()), c.raw);
    EXPECT_LE(stream.size(), c.atMost);
  }
  const std::string check = "123456789";
  EXPECT_EQ(output::adler32Of(reinterpret_cast<const uint8_t*>(check.data()), check.size()), 0x091E01DEu);
}

}  // namespace
