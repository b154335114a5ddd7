// The rows as deflate data: each row is its filter byte (none) and its RGB
// pixels. A row equal to the one above it is one copy of that row; any
// other row is its first pixel as three literals and then, pixel by pixel,
// a copy of the pixel before it (distance 3) for as long as the colour
// stays, three literals where it changes.
#include "platform/headless/frame_png.h"

#include <zlib.h>

#include <array>
#include <cstring>

#include "platform/deflate_codes.h"
#include "platform/screen.h"

namespace platform::headless {

namespace {

constexpr int kRowBytes = 1 + 3 * kScreenWidth;  // the filter byte and the pixels
constexpr int kLongestCopy = 258;

// A copy's length as its code with the extra bits after it, for 3..258.
const std::array<DeflateCode, kLongestCopy + 1>& lengthCodes() {
  static const std::array<DeflateCode, kLongestCopy + 1> table = [] {
    std::array<DeflateCode, kLongestCopy + 1> t{};
    for (int length = 3; length <= kLongestCopy; ++length) {
      const size_t i = deflateCodeOf(kDeflateLengthBase, static_cast<size_t>(length));
      const DeflateCode code = fixedLiteralCode(257 + static_cast<unsigned>(i));
      t[static_cast<size_t>(length)] =
          DeflateCode{code.bits | (static_cast<uint32_t>(length - kDeflateLengthBase[i]) << code.count),
                     code.count + kDeflateLengthExtra[i]};
    }
    return t;
  }();
  return table;
}

// The two distances the rows use, each a five-bit code and its extra bits.
DeflateCode distanceCode(int symbol, int base, int extraBits, int distance) {
  const DeflateCode code = reversedCode(static_cast<uint32_t>(symbol), 5);
  return DeflateCode{code.bits | (static_cast<uint32_t>(distance - base) << 5), 5 + extraBits};
}

// The sums of Adler-32 over a run of bytes, taken apart from where the run
// starts: its bytes' sum and the sum of each byte times its place counted
// from the end (the last byte 1). With them the checksum goes over a row,
// or a run of one colour, at once.
struct ByteSums {
  uint64_t sum = 0, weighted = 0, length = 0;
  // These bytes followed by `next`.
  void append(const ByteSums& next) {
    weighted = (weighted + next.length % kAdlerBase * sum + next.weighted) % kAdlerBase;
    sum = (sum + next.sum) % kAdlerBase;
    length += next.length;
  }
  static constexpr uint64_t kAdlerBase = 65521;
};

// `count` pixels of one colour r, g, b in a row.
ByteSums runSums(const std::array<uint8_t, 3>& rgb, uint64_t count) {
  const uint64_t n = 3 * count, colour = uint64_t{rgb[0]} + rgb[1] + rgb[2];
  // Pixel j (from 0) puts r at place n - 3j, g at n - 3j - 1, b at n - 3j - 2.
  const uint64_t places = count * n - 3 * (count * (count - 1) / 2);
  return ByteSums{colour * count % ByteSums::kAdlerBase,
                  (colour * places - count * (rgb[1] + 2ull * rgb[2])) % ByteSums::kAdlerBase, n};
}

class RowCoder {
 public:
  RowCoder(DeflateBits& bits, const std::array<std::array<uint8_t, 3>, 16>& colours)
      : bits_(bits), previousPixel_(distanceCode(2, 3, 0, 3)), rowAbove_(distanceCode(21, 1537, 9, kRowBytes)) {
    // A pixel is its three literals in one code of up to 27 bits.
    for (size_t i = 0; i < colours.size(); ++i) {
      uint32_t code = 0;
      int count = 0;
      for (int k = 2; k >= 0; --k) {
        const DeflateCode c = fixedLiteralCode(colours[i][static_cast<size_t>(k)]);
        code = (code << c.count) | c.bits;
        count += c.count;
      }
      pixels_[i] = DeflateCode{code, count};
    }
    filterNone_ = fixedLiteralCode(0);
  }
  void filterByte() { bits_.put(filterNone_.bits, filterNone_.count); }
  void pixel(int colour) {
    const DeflateCode& c = pixels_[static_cast<size_t>(colour)];
    bits_.put(c.bits, c.count);
  }
  // `length` bytes (3 or more) copied from `distance` back, in copies of at
  // most 258 bytes that leave no copy shorter than 3.
  void copy(int length, const DeflateCode& distance) {
    const auto& lengths = lengthCodes();
    while (length > 0) {
      int part = length < kLongestCopy ? length : kLongestCopy;
      if (length - part > 0 && length - part < 3) part -= 3;
      const DeflateCode& l = lengths[static_cast<size_t>(part)];
      bits_.put(l.bits, l.count);
      bits_.put(distance.bits, distance.count);
      length -= part;
    }
  }
  const DeflateCode& previousPixel() const { return previousPixel_; }
  const DeflateCode& rowAbove() const { return rowAbove_; }

 private:
  DeflateBits& bits_;
  std::array<DeflateCode, 16> pixels_{};
  DeflateCode filterNone_;
  DeflateCode previousPixel_, rowAbove_;
};

void putBigEndian(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void putChunk(std::vector<uint8_t>& png, const char* type, const uint8_t* data, size_t size) {
  putBigEndian(png, static_cast<uint32_t>(size));
  const size_t typeAt = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data, data + size);
  putBigEndian(png, static_cast<uint32_t>(crc32(0, png.data() + typeAt, static_cast<uInt>(4 + size))));
}

// The zlib stream of the frame's rows.
std::vector<uint8_t> compressedRows(const FrameView& frame) {
  std::array<std::array<uint8_t, 3>, 16> colours{};
  for (size_t i = 0; i < colours.size(); ++i) {
    const Rgb c = egaColour((*frame.palette)[i]);
    colours[i] = {c.r, c.g, c.b};
  }
  std::vector<uint8_t> out = {0x78, 0x01};  // deflate, 32 KB window, no dictionary
  out.reserve(64 * 1024);
  DeflateBits bits(out);
  RowCoder coder(bits, colours);
  bits.put(0b011, 3);  // the last block, fixed codes
  ByteSums all{1, 0, 0};  // Adler-32 starts with a sum of 1
  ByteSums row{};
  for (int y = 0; y < frame.height; ++y) {
    const uint8_t* pixels = frame.pixels + static_cast<ptrdiff_t>(y) * kScreenWidth;
    if (y > 0 && std::memcmp(pixels, pixels - kScreenWidth, kScreenWidth) == 0) {
      coder.copy(kRowBytes, coder.rowAbove());
      all.append(row);
      continue;
    }
    coder.filterByte();
    row = ByteSums{0, 0, 1};  // the filter byte, 0
    int x = 0;
    while (x < kScreenWidth) {
      const int colour = pixels[x] & 15;
      int end = x + 1;
      while (end < kScreenWidth && (pixels[end] & 15) == colour) ++end;
      coder.pixel(colour);
      if (end - x > 1) coder.copy(3 * (end - x - 1), coder.previousPixel());
      row.append(runSums(colours[static_cast<size_t>(colour)], static_cast<uint64_t>(end - x)));
      x = end;
    }
    all.append(row);
  }
  bits.put(0, 7);  // the end of the block
  bits.flush();
  // Adler-32 of the whole: its first sum starts at 1, which its second sum
  // takes once for each byte, as it would a byte of 1 before them all.
  putBigEndian(out, static_cast<uint32_t>(all.weighted << 16 | all.sum));
  return out;
}

}  // namespace

std::vector<uint8_t> framePng(const FrameView& frame) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  putBigEndian(header, kScreenWidth);
  putBigEndian(header, static_cast<uint32_t>(frame.height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, filter 0, no interlace
  putChunk(png, "IHDR", header.data(), header.size());
  const std::vector<uint8_t> rows = compressedRows(frame);
  putChunk(png, "IDAT", rows.data(), rows.size());
  putChunk(png, "IEND", nullptr, 0);
  return png;
}

}  // namespace platform::headless
