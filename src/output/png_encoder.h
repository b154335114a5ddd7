// A small PNG encoder of the program's own, for the print preview: one-bit
// greyscale images, compressed by the program's own deflate, so the program
// needs no image library on any host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace output {

// `black` holds the rows of the image, each (width + 7) / 8 bytes, bit 7 the
// leftmost pixel of its byte, a set bit black and a clear one white. Returns
// the bytes of a PNG file (bit depth 1, greyscale, no interlace); empty for
// an empty image or one whose rows do not fill `black` exactly. With
// `dotsPerInch` the file says how large a pixel is (square pixels).
std::vector<uint8_t> encodeMonochromePng(int width, int height, const std::vector<uint8_t>& black,
                                         int dotsPerInch = 0);

// The checksum of PNG chunks, exposed for its test.
uint32_t crc32Of(const uint8_t* data, std::size_t size, uint32_t crc = 0);

}  // namespace output
