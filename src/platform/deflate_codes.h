// What the program's deflate encoders share (the print previews' and the
// headless screen captures'): bits packed as deflate wants them, the fixed
// Huffman codes, and the bases and extra bits of lengths and distances.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

// Bits into bytes, the first bit the lowest of its byte; up to 32 bits a
// call, sent on four bytes at a time. flush() sends what is left.
class DeflateBits {
 public:
  explicit DeflateBits(std::vector<uint8_t>& out) : out_(out) {}
  void put(uint32_t bits, int count) {
    pending_ |= static_cast<uint64_t>(bits) << filled_;
    filled_ += count;
    if (filled_ < 32) return;
    const uint8_t bytes[4] = {static_cast<uint8_t>(pending_), static_cast<uint8_t>(pending_ >> 8),
                              static_cast<uint8_t>(pending_ >> 16), static_cast<uint8_t>(pending_ >> 24)};
    out_.insert(out_.end(), bytes, bytes + 4);
    pending_ >>= 32;
    filled_ -= 32;
  }
  void flush() {
    for (; filled_ > 0; filled_ -= 8) {
      out_.push_back(static_cast<uint8_t>(pending_));
      pending_ >>= 8;
    }
    pending_ = 0;
    filled_ = 0;
  }

 private:
  std::vector<uint8_t>& out_;
  uint64_t pending_ = 0;
  int filled_ = 0;
};

// A Huffman code as it goes into the stream: its bits reversed, since codes
// are sent from their highest bit.
struct DeflateCode {
  uint32_t bits = 0;
  int count = 0;
};
inline DeflateCode reversedCode(uint32_t code, int count) {
  uint32_t r = 0;
  for (int i = 0; i < count; ++i) r |= ((code >> i) & 1u) << (count - 1 - i);
  return DeflateCode{r, count};
}

// The fixed literal/length code of a symbol 0..287.
inline DeflateCode fixedLiteralCode(unsigned symbol) {
  if (symbol < 144) return reversedCode(0x30 + symbol, 8);
  if (symbol < 256) return reversedCode(0x190 + symbol - 144, 9);
  if (symbol < 280) return reversedCode(symbol - 256, 7);
  return reversedCode(0xC0 + symbol - 280, 8);
}

// The first length or distance of each code, and its extra bits.
inline constexpr std::array<uint16_t, 29> kDeflateLengthBase = {3,  4,  5,  6,  7,  8,  9,   10,  11,  13,
                                                                15, 17, 19, 23, 27, 31, 35,  43,  51,  59,
                                                                67, 83, 99, 115, 131, 163, 195, 227, 258};
inline constexpr std::array<uint8_t, 29> kDeflateLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                                2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
inline constexpr std::array<uint16_t, 30> kDeflateDistanceBase = {
    1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769,
    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
inline constexpr std::array<uint8_t, 30> kDeflateDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                                  6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The code of `value` in a table of bases: the last base not above it.
template <std::size_t N>
std::size_t deflateCodeOf(const std::array<uint16_t, N>& base, std::size_t value) {
  std::size_t code = N - 1;
  while (base[code] > value) --code;
  return code;
}

}  // namespace platform
