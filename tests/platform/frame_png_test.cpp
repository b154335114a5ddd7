// The captures' PNG files read back by libpng: an RGB image of the frame's
// size whose every pixel is the frame's colour through the palette, for
// screens of every kind (long runs, rows like the row above, no runs at all,
// a changed palette) and for the strip.
#include <png.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/headless/captures.h"
#include "platform/headless/frame_png.h"
#include "platform/screen.h"
#include "shell/strip_view.h"
#include "support/scenario.h"

namespace {

using platform::kScreenWidth;
using platform::headless::FrameView;

struct ReadBack {
  bool ok = false;
  int width = 0, height = 0, colourType = -1, bitDepth = 0;
  std::vector<uint8_t> rgb;
};

// Reads the file's bytes through libpng with its checks (CRCs, the zlib
// stream's checksum and length) all on.
ReadBack readPng(const std::vector<uint8_t>& bytes) {
  ReadBack r;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return r;
  r.width = static_cast<int>(image.width);
  r.height = static_cast<int>(image.height);
  image.format = PNG_FORMAT_RGB;
  r.rgb.resize(PNG_IMAGE_SIZE(image));
  r.ok = png_image_finish_read(&image, nullptr, r.rgb.data(), 0, nullptr) != 0 && image.warning_or_error == 0;
  // The header as written: 8-bit RGB.
  r.bitDepth = bytes.size() > 24 ? bytes[24] : 0;
  r.colourType = bytes.size() > 25 ? bytes[25] : -1;
  return r;
}

void expectReadsBackAsTheFrame(const FrameView& frame, const std::string& what) {
  SCOPED_TRACE(what);
  const ReadBack r = readPng(platform::headless::framePng(frame));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.width, kScreenWidth);
  ASSERT_EQ(r.height, frame.height);
  EXPECT_EQ(r.bitDepth, 8);
  EXPECT_EQ(r.colourType, PNG_COLOR_TYPE_RGB);
  int wrong = 0;
  for (int i = 0; i < kScreenWidth * frame.height; ++i) {
    const platform::Rgb c = platform::egaColour((*frame.palette)[frame.pixels[i]]);
    const uint8_t* got = &r.rgb[static_cast<size_t>(3 * i)];
    if (got[0] != c.r || got[1] != c.g || got[2] != c.b) {
      if (++wrong <= 3) ADD_FAILURE() << "pixel " << i % kScreenWidth << "," << i / kScreenWidth;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(FramePng, ReadsBackAsTheFrameThroughItsPalette) {
  const auto run = testing_support::runKeys(testing_support::kEnglish50at145 +
                                            "II10<Enter>X0<Enter><F8>L0.022<Enter>S<F8>C43.9<Enter>P");
  expectReadsBackAsTheFrame(platform::headless::frameOf(run->app.screen), "the chart with a network");
  shell::drawStrip(run->app);
  expectReadsBackAsTheFrame(platform::headless::frameOf(run->app.strip, run->app.screen), "the strip");

  std::mt19937 random(7);
  struct Case {
    std::string what;
    std::function<uint8_t(int x, int y)> pixel;
  };
  const std::vector<Case> cases = {
      {"every pixel its own colour", [&](int, int) { return static_cast<uint8_t>(random() % 16); }},
      {"one colour", [](int, int) { return uint8_t{9}; }},
      {"black", [](int, int) { return uint8_t{0}; }},
      {"runs of every length up to the row", [](int x, int y) { return static_cast<uint8_t>((x / (1 + y)) % 16); }},
      {"bands of equal rows", [](int x, int y) { return static_cast<uint8_t>((y / 5 + x / 97) % 16); }},
      {"two colours of one pixel each, and rows alike in pairs",
       [](int x, int y) { return static_cast<uint8_t>(((x + y / 2) % 2) * 15); }},
  };
  // A changed palette, where two indices also show one colour.
  std::array<uint8_t, 16> palette = platform::kDefaultPalette;
  palette[1] = 0x3F;
  palette[2] = 0x3F;
  palette[15] = 0x01;
  for (const Case& c : cases) {
    for (const int height : {platform::kScreenHeight, platform::kStripHeight, 1}) {
      std::vector<uint8_t> pixels(static_cast<size_t>(kScreenWidth) * height);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < kScreenWidth; ++x) pixels[static_cast<size_t>(y) * kScreenWidth + x] = c.pixel(x, y);
      expectReadsBackAsTheFrame(FrameView{pixels.data(), height, &platform::kDefaultPalette},
                                c.what + ", " + std::to_string(height) + " rows");
      expectReadsBackAsTheFrame(FrameView{pixels.data(), height, &palette},
                                c.what + ", " + std::to_string(height) + " rows, another palette");
    }
  }
}

// The file written is those bytes.
TEST(FramePng, TheScreenFileHoldsThePng) {
  const testing_support::TempDir dir;
  platform::Screen screen;
  screen.line(0, 0, 639, 349, 14);
  const std::string path = dir.path() + "/screen.png";
  ASSERT_TRUE(platform::headless::writeScreenPng(screen, path));
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::vector<uint8_t> bytes;
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
  EXPECT_EQ(bytes, platform::headless::framePng(platform::headless::frameOf(screen)));
  EXPECT_FALSE(platform::headless::writeScreenPng(screen, dir.path() + "/no/such/dir/screen.png"));
}

}  // namespace
