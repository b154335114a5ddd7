// PNG chunks with CRC-32, a zlib stream of stored blocks with Adler-32.
#include "output/png_encoder.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace output {

namespace {

// Turns a packed one-bit bitmap into a complete PNG held in memory. encodeMonochromePng inverts
// the rows into raw scanlines, storedZlib wraps them in a zlib stream, and putChunk frames header
// and stream with a length and a CRC. Every stage appends to a byte vector, so the bytes must be
// produced in file order. The only shared state is the CRC table, built on first use and constant
// afterwards.
constexpr std::size_t kStoredBlockMax = 65535;

const std::array<uint32_t, 256>& crcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      // The polynomial is in reflected form, lowest bit first, which is why the shifts go right
      // here and in crc32Of.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

void putBigEndian(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void putChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  putBigEndian(png, static_cast<uint32_t>(data.size()));
  // An index, not a pointer: the inserts below may reallocate the vector. The CRC covers type and
  // data but not the length.
  const std::size_t typeAt = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  putBigEndian(png, crc32Of(png.data() + typeAt, 4 + data.size()));
}

// A zlib stream holding `raw` in stored deflate blocks.
std::vector<uint8_t> storedZlib(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z = {0x78, 0x01};  // deflate, 32 K window, no dictionary
  std::size_t at = 0;
  // The body runs at least once, so empty input still yields a final block. 70000 bytes give a
  // block of 65535 with flag 0, then one of 4465 with flag 1.
  do {
    const std::size_t length = std::min(kStoredBlockMax, raw.size() - at);
    const bool last = at + length == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(length));
    z.push_back(static_cast<uint8_t>(length >> 8));
    // The length is repeated inverted, low byte first: 4465 (0x1171) is written 71 11 8E EE.
    z.push_back(static_cast<uint8_t>(~length));
    z.push_back(static_cast<uint8_t>(~length >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
             raw.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < raw.size());
  putBigEndian(z, adler32Of(raw.data(), raw.size()));
  return z;
}

}  // namespace

uint32_t crc32Of(const uint8_t* data, std::size_t size, uint32_t crc) {
  const auto& table = crcTable();
  // Inverting on entry and exit lets a caller pass an earlier result as crc and continue over the
  // next piece.
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

uint32_t adler32Of(const uint8_t* data, std::size_t size) {
  constexpr uint32_t kModulus = 65521;
  uint32_t a = 1, b = 0;
  for (std::size_t i = 0; i < size; ++i) {
    // Reducing at each byte keeps both sums below 65521, so b fits the upper 16 bits of the
    // result.
    a = (a + data[i]) % kModulus;
    b = (b + a) % kModulus;
  }
  return (b << 16) | a;
}

std::vector<uint8_t> encodeMonochromePng(int width, int height, const std::vector<uint8_t>& black) {
  if (width <= 0 || height <= 0) return {};
  const std::size_t rowBytes = (static_cast<std::size_t>(width) + 7) / 8;
  if (black.size() != rowBytes * static_cast<std::size_t>(height)) return {};
  // Greyscale 0 is black: each row is inverted, after its filter byte.
  std::vector<uint8_t> raw;
  raw.reserve((rowBytes + 1) * height);
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    raw.push_back(0);  // filter: none
    for (std::size_t i = 0; i < rowBytes; ++i) raw.push_back(static_cast<uint8_t>(~black[y * rowBytes + i]));
  }
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  putBigEndian(header, static_cast<uint32_t>(width));
  putBigEndian(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {1, 0, 0, 0, 0});  // bit depth 1, greyscale, deflate, filter 0, no interlace
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", storedZlib(raw));
  putChunk(png, "IEND", {});
  return png;
}

}  // namespace output
