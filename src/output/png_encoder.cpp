// PNG chunks with CRC-32 around the compressed rows.
#include "output/png_encoder.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "output/deflate.h"

namespace output {

namespace {

constexpr double kMetresPerInch = 0.0254;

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

}  // namespace

uint32_t crc32Of(const uint8_t* data, std::size_t size, uint32_t crc) {
  const auto& table = crcTable();
  // Inverting on entry and exit lets a caller pass an earlier result as crc and continue over the
  // next piece.
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::vector<uint8_t> encodeMonochromePng(int width, int height, const std::vector<uint8_t>& black, int dotsPerInch) {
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
  if (dotsPerInch > 0) {
    const auto perMetre = static_cast<uint32_t>(std::lround(dotsPerInch / kMetresPerInch));
    std::vector<uint8_t> physical;
    putBigEndian(physical, perMetre);
    putBigEndian(physical, perMetre);
    physical.push_back(1);  // the unit is the metre
    putChunk(png, "pHYs", physical);
  }
  putChunk(png, "IDAT", zlibStream(raw));
  putChunk(png, "IEND", {});
  return png;
}

}  // namespace output
