// Deflate: matches found through hash chains, coded with the fixed Huffman
// codes; stored blocks for data that does not compress.
#include "output/deflate.h"

#include <algorithm>
#include <array>

namespace output {

namespace {

constexpr std::size_t kWindow = 32768;  // the farthest a match may look back
constexpr std::size_t kMinMatch = 3, kMaxMatch = 258;
constexpr int kHashBits = 15;
constexpr int kMaxChain = 64;  // earlier positions tried per match
constexpr std::size_t kStoredBlockMax = 65535;
constexpr uint8_t kZlibHeader[] = {0x78, 0x01};  // deflate, 32 KB window, no dictionary

// The first length or distance of each code, and its extra bits.
constexpr std::array<uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> kDistanceBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                                    33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                                    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Bits packed from the lowest bit of each byte up, as deflate wants them.
class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
  void bits(uint32_t value, int count) {
    pending_ |= value << filled_;
    filled_ += count;
    for (; filled_ >= 8; filled_ -= 8, pending_ >>= 8) out_.push_back(static_cast<uint8_t>(pending_));
  }
  // Huffman codes go out from their highest bit.
  void code(uint32_t code, int length) {
    uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
    bits(reversed, length);
  }
  void flush() {
    if (filled_ > 0) out_.push_back(static_cast<uint8_t>(pending_));
    pending_ = 0;
    filled_ = 0;
  }

 private:
  std::vector<uint8_t>& out_;
  uint32_t pending_ = 0;
  int filled_ = 0;
};

// The fixed literal/length code of a symbol 0..287.
void putSymbol(BitWriter& w, unsigned symbol) {
  if (symbol < 144) {
    w.code(0x30 + symbol, 8);
  } else if (symbol < 256) {
    w.code(0x190 + symbol - 144, 9);
  } else if (symbol < 280) {
    w.code(symbol - 256, 7);
  } else {
    w.code(0xC0 + symbol - 280, 8);
  }
}

// The code of `value` in a table of bases: the last base not above it.
template <std::size_t N>
std::size_t codeOf(const std::array<uint16_t, N>& base, std::size_t value) {
  std::size_t code = N - 1;
  while (base[code] > value) --code;
  return code;
}

void putMatch(BitWriter& w, std::size_t length, std::size_t distance) {
  const std::size_t lengthCode = codeOf(kLengthBase, length);
  putSymbol(w, static_cast<unsigned>(257 + lengthCode));
  w.bits(static_cast<uint32_t>(length - kLengthBase[lengthCode]), kLengthExtra[lengthCode]);
  const std::size_t distanceCode = codeOf(kDistanceBase, distance);
  w.code(static_cast<uint32_t>(distanceCode), 5);
  w.bits(static_cast<uint32_t>(distance - kDistanceBase[distanceCode]), kDistanceExtra[distanceCode]);
}

uint32_t hashAt(const std::vector<uint8_t>& raw, std::size_t at) {
  const uint32_t h = (uint32_t{raw[at]} << 10) ^ (uint32_t{raw[at + 1]} << 5) ^ raw[at + 2];
  return (h * 2654435761u) >> (32 - kHashBits);
}

// One final block with the fixed codes, added to `out`.
void putFixedBlock(const std::vector<uint8_t>& raw, std::vector<uint8_t>& out) {
  BitWriter w(out);
  w.bits(1, 1);  // the last block
  w.bits(1, 2);  // fixed Huffman codes
  constexpr int64_t kNone = -1;
  std::vector<int64_t> head(std::size_t{1} << kHashBits, kNone);
  std::vector<int64_t> previous(kWindow, kNone);  // the position before, of the same hash
  const std::size_t n = raw.size();
  const auto insert = [&](std::size_t at) {
    if (at + kMinMatch > n) return;
    const uint32_t h = hashAt(raw, at);
    previous[at % kWindow] = head[h];
    head[h] = static_cast<int64_t>(at);
  };
  for (std::size_t at = 0; at < n;) {
    std::size_t bestLength = 0, bestDistance = 0;
    if (at + kMinMatch <= n) {
      const std::size_t limit = std::min(kMaxMatch, n - at);
      int64_t candidate = head[hashAt(raw, at)];
      for (int chain = 0; chain < kMaxChain && candidate != kNone; ++chain) {
        const std::size_t from = static_cast<std::size_t>(candidate);
        if (at - from > kWindow) break;
        std::size_t length = 0;
        while (length < limit && raw[from + length] == raw[at + length]) ++length;
        if (length > bestLength) {
          bestLength = length;
          bestDistance = at - from;
          if (length == limit) break;
        }
        const int64_t next = previous[from % kWindow];
        if (next >= candidate) break;  // that slot holds a newer position now
        candidate = next;
      }
    }
    if (bestLength >= kMinMatch) {
      putMatch(w, bestLength, bestDistance);
      for (std::size_t i = 0; i < bestLength; ++i) insert(at + i);
      at += bestLength;
    } else {
      putSymbol(w, raw[at]);
      insert(at);
      ++at;
    }
  }
  putSymbol(w, 256);  // end of the block
  w.flush();
}

// Stored blocks of at most 65535 bytes (one empty block for no data), added
// to `out`.
void putStoredBlocks(const std::vector<uint8_t>& raw, std::vector<uint8_t>& out) {
  std::size_t at = 0;
  do {
    const std::size_t length = std::min(kStoredBlockMax, raw.size() - at);
    const bool last = at + length == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<uint8_t>(length));
    out.push_back(static_cast<uint8_t>(length >> 8));
    out.push_back(static_cast<uint8_t>(~length));
    out.push_back(static_cast<uint8_t>(~length >> 8));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
               raw.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < raw.size());
}

}  // namespace

uint32_t adler32Of(const uint8_t* data, std::size_t size) {
  constexpr uint32_t kModulus = 65521;
  uint32_t a = 1, b = 0;
  for (std::size_t i = 0; i < size; ++i) {
    a = (a + data[i]) % kModulus;
    b = (b + a) % kModulus;
  }
  return (b << 16) | a;
}

std::vector<uint8_t> zlibStream(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z(std::begin(kZlibHeader), std::end(kZlibHeader));
  putFixedBlock(raw, z);
  const std::size_t storedSize = raw.size() + 5 * (raw.size() / kStoredBlockMax + 1);
  if (z.size() - sizeof kZlibHeader > storedSize) {
    z.resize(sizeof kZlibHeader);
    putStoredBlocks(raw, z);
  }
  const uint32_t check = adler32Of(raw.data(), raw.size());
  for (int shift = 24; shift >= 0; shift -= 8) z.push_back(static_cast<uint8_t>(check >> shift));
  return z;
}

}  // namespace output
