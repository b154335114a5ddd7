// Deflate: matches found through hash chains, coded with the fixed Huffman
// codes; stored blocks for data that does not compress.
#include "output/deflate.h"

#include <algorithm>
#include <array>

#include "platform/deflate_codes.h"

namespace output {

namespace {

constexpr std::size_t kWindow = 32768;  // the farthest a match may look back
constexpr std::size_t kMinMatch = 3, kMaxMatch = 258;
constexpr int kHashBits = 15;
constexpr int kMaxChain = 64;  // earlier positions tried per match
constexpr std::size_t kStoredBlockMax = 65535;
constexpr uint8_t kZlibHeader[] = {0x78, 0x01};  // deflate, 32 KB window, no dictionary

using platform::DeflateBits;

// The fixed literal/length code of a symbol 0..287.
void putSymbol(DeflateBits& w, unsigned symbol) {
  const platform::DeflateCode c = platform::fixedLiteralCode(symbol);
  w.put(c.bits, c.count);
}

void putMatch(DeflateBits& w, std::size_t length, std::size_t distance) {
  const std::size_t lengthCode = platform::deflateCodeOf(platform::kDeflateLengthBase, length);
  putSymbol(w, static_cast<unsigned>(257 + lengthCode));
  w.put(static_cast<uint32_t>(length - platform::kDeflateLengthBase[lengthCode]),
        platform::kDeflateLengthExtra[lengthCode]);
  const std::size_t distanceCode = platform::deflateCodeOf(platform::kDeflateDistanceBase, distance);
  const platform::DeflateCode d = platform::reversedCode(static_cast<uint32_t>(distanceCode), 5);
  w.put(d.bits, d.count);
  w.put(static_cast<uint32_t>(distance - platform::kDeflateDistanceBase[distanceCode]),
        platform::kDeflateDistanceExtra[distanceCode]);
}

uint32_t hashAt(const std::vector<uint8_t>& raw, std::size_t at) {
  const uint32_t h = (uint32_t{raw[at]} << 10) ^ (uint32_t{raw[at + 1]} << 5) ^ raw[at + 2];
  return (h * 2654435761u) >> (32 - kHashBits);
}

// One final block with the fixed codes, added to `out`.
void putFixedBlock(const std::vector<uint8_t>& raw, std::vector<uint8_t>& out) {
  DeflateBits w(out);
  w.put(1, 1);  // the last block
  w.put(1, 2);  // fixed Huffman codes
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
