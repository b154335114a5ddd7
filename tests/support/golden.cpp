// Reading and writing the golden PNGs (4-bit indexed, the screen's palette).
#include "support/golden.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/screen.h"

namespace testing_support {

namespace {

// A width by height block of palette indices stored row after row, so pixel (x, y) sits at
// indices[y * width + x]. The rectangle cut from the screen and the decoded PNG both take this
// form, which lets compareWithGolden compare them directly.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> indices;
};

std::string goldenPath(const std::string& name) { return std::string(VELMORA_SOURCE_DIR) + "/tests/golden/" + name; }

// Where a mismatch leaves the picture the test saw: in the build directory,
// never beside the golden pictures in the source tree.
std::string actualPathOf(const std::string& name) {
  // The last four characters are dropped as the extension: "menu.png" becomes "menu.actual.png".
  return std::string(VELMORA_BINARY_DIR) + "/golden-actual/" + name.substr(0, name.size() - 4) + ".actual.png";
}

bool writePng(const std::string& path, const Picture& pic, const platform::Screen& screen) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  // Two pixels share a byte, so an odd width rounds up: 5 pixels take 3 bytes.
  std::vector<png_byte> row((pic.width + 1) / 2);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back here, so every later failure leaves through this
  // cleanup. The null test comes first because png_jmpbuf needs a valid png.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, pic.width, pic.height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  // The file gets the colours the screen's palette holds now, so it looks right in a viewer; the
  // comparison itself uses only indices.
  for (int i = 0; i < 16; ++i) {
    const platform::Rgb c = platform::egaColour(screen.palette()[i]);
    palette[i] = {c.r, c.g, c.b};
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < pic.height; ++y) {
    // The pixels are OR-ed in below, so the bits of the previous row must be cleared first.
    std::fill(row.begin(), row.end(), 0);
    // The left pixel of a pair goes in the high four bits: indices 3 and 10 give the byte 0x3A.
    for (int x = 0; x < pic.width; ++x)
      row[x / 2] |= static_cast<png_byte>(pic.indices[y * pic.width + x] << (x % 2 ? 0 : 4));
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool readPng(const std::string& path, Picture& pic) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return false;
  std::vector<png_byte> row;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return false;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  // The unpacking below takes two indices from each byte, so any other colour type or depth is
  // refused.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) != 4) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  pic.width = static_cast<int>(png_get_image_width(png, info));
  pic.height = static_cast<int>(png_get_image_height(png, info));
  pic.indices.assign(static_cast<size_t>(pic.width) * pic.height, 0);
  row.resize(png_get_rowbytes(png, info));
  for (int y = 0; y < pic.height; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (int x = 0; x < pic.width; ++x)
      pic.indices[y * pic.width + x] = (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

std::string compareWithGolden(const platform::Screen& screen, int x1, int y1, int x2, int y2,
                              const std::string& name) {
  Picture actual;
  actual.width = x2 - x1 + 1;
  actual.height = y2 - y1 + 1;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) actual.indices.push_back(screen.at(x, y));

  const std::string path = goldenPath(name);
  const char* update = std::getenv("VELMORA_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    // Under CI an update would turn every comparison into a pass.
    const char* ci = std::getenv("CI");
    if (ci && *ci) return "VELMORA_UPDATE_GOLDEN is refused when CI is set: the golden pictures are checked, not written";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return writePng(path, actual, screen) ? "" : "could not write " + path;
  }
  Picture expected;
  if (!readPng(path, expected)) return "no golden picture " + path + " (make golden writes it)";
  if (expected.width == actual.width && expected.height == actual.height && expected.indices == actual.indices)
    return "";
  const std::string actualPath = actualPathOf(name);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(actualPath).parent_path(), ec);
  writePng(actualPath, actual, screen);
  size_t differing = 0;
  if (expected.indices.size() == actual.indices.size())
    for (size_t i = 0; i < actual.indices.size(); ++i) differing += expected.indices[i] != actual.indices[i];
  return "picture differs from " + path + " (" + std::to_string(differing) + " pixels); actual written to " +
         actualPath;
}

}  // namespace testing_support
