// A small deflate of the program's own, for the PNG files it writes: LZ77
// over a 32 KB window (a hash of 3-byte sequences, chains of earlier
// positions) with the fixed Huffman codes, or stored blocks when those come
// out smaller. The program needs no compression library on any host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace output {

// `raw` as a zlib stream (header, deflate data, Adler-32), which any inflater
// reads back byte for byte; any size, none too.
std::vector<uint8_t> zlibStream(const std::vector<uint8_t>& raw);

// The checksum of zlib streams, exposed for its test.
uint32_t adler32Of(const uint8_t* data, std::size_t size);

}  // namespace output
