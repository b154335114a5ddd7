// The print preview as the independent check of the dumps: a dump's page
// shows exactly the screen's non-zero pixels at the printer's scale, under
// the element list's text; and the page's PNG reads back with libpng.
#include "output/print_preview.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <string>
#include <vector>

#include "output/hardcopy.h"
#include "output/png_encoder.h"
#include "platform/font.h"
#include "state/app.h"
#include "support/scenario.h"

namespace {

using output::PrintBytes;
using output::Printer;
using output::PrintPage;
using output::renderPrintJob;

// A session screen with text, the chart grid, a start point and arcs.
std::unique_ptr<shell::HeadlessRun> sessionWithNetwork() {
  return testing_support::runKeys(testing_support::kEnglish50at145 + "II25<Enter>X10<Enter>", "", {}, [](App& app) {
    model::Network& n = app.net;
    n.elemTable(1, model::kKindCode) = 'L';
    n.elemTable(1, model::kMainValue) = 0.022;
    n.elemTable(1, model::kConnCode) = 'S';
    n.elemTable(2, model::kKindCode) = 'C';
    n.elemTable(2, model::kMainValue) = 43.9;
    n.elemTable(2, model::kConnCode) = 'P';
    n.elementCount = 2;
  });
}

// Where the picture starts: below the element list's 5 + elementCount line
// ends (and, on the dot-matrix page, the line end after ESC "w").
constexpr int kListLineEnds = 5 + 2;

// Compares the page with the screen, pixel (x, y) covering the dots
// [left + x * w, + w) x rows(y).
template <typename Rows>
void expectScreenOnPage(const platform::Screen& screen, const PrintPage& page, int left, int width, int w, Rows rows) {
  int mismatches = 0;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    const auto [top, height] = rows(y);
    for (int x = 0; x < width; ++x) {
      const bool inked = screen.at(x, y) != 0;
      for (int j = 0; j < height; ++j)
        for (int i = 0; i < w; ++i)
          if (page.dot(left + x * w + i, top + j) != inked && ++mismatches < 5)
            ADD_FAILURE() << "screen pixel " << x << "," << y;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// "elem" at the start of the second text line, in the font at the text scale,
// characters `advance` dots apart.
void expectHeadingText(const PrintPage& page, int lineTop, int advance, int sx, int sy) {
  const std::string heading = "elem";
  for (std::size_t c = 0; c < heading.size(); ++c)
    for (int r = 0; r < 14; ++r)
      for (int b = 0; b < 8; ++b) {
        const bool on = platform::kFont[static_cast<uint8_t>(heading[c])][r] & (0x80 >> b);
        const int x = static_cast<int>(c) * advance + b * sx, y = lineTop + r * sy;
        ASSERT_EQ(page.dot(x, y), on) << heading[c] << " row " << r << " bit " << b;
      }
}

TEST(PrintPreview, DotMatrixPageShowsTheScreen) {
  const auto run = sessionWithNetwork();
  PrintBytes job;
  output::appendDotMatrixDump(run->app, job);
  const PrintPage page = renderPrintJob(job, Printer::DotMatrix);
  EXPECT_EQ(page.width, 2040);
  EXPECT_EQ(page.height, 2376);
  const int top = (kListLineEnds + 1) * 36;
  expectScreenOnPage(run->app.screen, page, 0, platform::kScreenWidth, 3,
                     [top](int y) { return std::pair<int, int>(top + 3 * y, 3); });
  expectHeadingText(page, 36, 24, 3, 2);
}

TEST(PrintPreview, LaserPagesShowTheScreen) {
  const auto run = sessionWithNetwork();
  for (const bool big : {false, true}) {
    PrintBytes job;
    output::appendLaserDump(run->app, big, job);
    const PrintPage page = renderPrintJob(job, Printer::Laser);
    EXPECT_EQ(page.width, 2550);
    EXPECT_EQ(page.height, 3300);
    // Raster rows: 2, 3 or 4 for each screen row, each one dot (small) or two
    // (big, at 150 dpi) high; the raster starts one column (30 dots) in.
    const int dot = big ? 2 : 1;
    std::vector<std::pair<int, int>> rows;
    int y0 = kListLineEnds * 50;
    for (int y = 0; y < platform::kScreenHeight; ++y) {
      const int repeats = 2 + (y % 2 == 0) + (y % 7 == 0);
      rows.emplace_back(y0, repeats * dot);
      y0 += repeats * dot;
    }
    const platform::Screen& screen = run->app.screen;
    expectScreenOnPage(screen, page, 30, big ? 472 : 640, 2 * dot, [&rows](int y) { return rows[y]; });
    // Nothing of the screen's right part on a big page.
    if (big) {
      EXPECT_FALSE(page.dot(30 + 472 * 4 + 1, rows[100].first));
    }
    expectHeadingText(page, 50, 30, 3, 3);
  }
}

// Whether a page is a whole Letter page at its own dot grid.
void expectWholePage(const PrintPage& page, int across, int down) {
  EXPECT_EQ(page.dotsAcross, across);
  EXPECT_EQ(page.dotsDown, down);
  EXPECT_EQ(page.width, static_cast<int>(output::kPageWidthInches * across));
  EXPECT_EQ(page.height, static_cast<int>(output::kPageHeightInches * down));
  EXPECT_EQ(page.rowBytes, (static_cast<std::size_t>(page.width) + 7) / 8);
  EXPECT_EQ(page.bits.size(), page.rowBytes * static_cast<std::size_t>(page.height));
}

std::size_t inkedBytes(const PrintPage& page) {
  return page.bits.size() - static_cast<std::size_t>(std::count(page.bits.begin(), page.bits.end(), 0));
}

// The renderer reads only our commands and survives anything else: random
// bytes after broken commands still give a whole page of its printer's
// grid; control bytes that are no command of ours print nothing; and what
// follows the end of a real dump's page leaves that page as it was.
TEST(PrintPreview, OtherBytesDoNoHarm) {
  std::vector<uint8_t> junk;
  uint32_t state = 12345;
  for (int i = 0; i < 200000; ++i) {
    state = state * 1103515245u + 12345u;
    junk.push_back(static_cast<uint8_t>(state >> 16));
  }
  const struct {
    Printer printer;
    int across, down;
  } printers[] = {{Printer::DotMatrix, output::kEscPDotsAcross, output::kEscPDotsDown},
                  {Printer::Laser, output::kPclDots, output::kPclDots}};
  std::vector<uint8_t> controls;
  for (const uint8_t b : junk)
    if (b < 32 && b != 10 && b != 12 && b != 13 && b != 27) controls.push_back(b);
  ASSERT_GT(controls.size(), 10000u);
  for (const auto& p : printers) {
    SCOPED_TRACE(p.printer == Printer::Laser ? "laser" : "dot matrix");
    for (const std::string& prefix : {std::string(""), std::string("\x1b*b99999999W"), std::string("\x1bZ\xff\xff"),
                                      std::string("\x1b&a-99999999999C")}) {
      std::vector<uint8_t> job(prefix.begin(), prefix.end());
      job.insert(job.end(), junk.begin(), junk.end());
      expectWholePage(renderPrintJob(job, p.printer), p.across, p.down);
    }
    const PrintPage unprinted = renderPrintJob(controls, p.printer);
    expectWholePage(unprinted, p.across, p.down);
    EXPECT_EQ(inkedBytes(unprinted), 0u);
    const PrintPage blank = renderPrintJob({}, p.printer);
    expectWholePage(blank, p.across, p.down);
    EXPECT_EQ(inkedBytes(blank), 0u);
  }

  const auto run = sessionWithNetwork();
  PrintBytes dotMatrix, laser;
  output::appendDotMatrixDump(run->app, dotMatrix);
  output::appendLaserDump(run->app, false, laser);
  for (const auto& [dump, printer] : {std::pair{&dotMatrix, Printer::DotMatrix}, std::pair{&laser, Printer::Laser}}) {
    const PrintPage alone = renderPrintJob(*dump, printer);
    ASSERT_GT(inkedBytes(alone), 1000u);
    PrintBytes followed = *dump;
    followed.insert(followed.end(), junk.begin(), junk.end());
    EXPECT_TRUE(renderPrintJob(followed, printer).bits == alone.bits) << "bytes after the page's end changed it";
  }
}

std::vector<uint8_t> decodedGrey(const std::vector<uint8_t>& png, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
  image.format = PNG_FORMAT_GRAY;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return pixels;
}

// Images of every kind of content read back with libpng pixel for pixel:
// one pixel, rows with no black dot, long runs, a pattern with a short
// period, and noise that does not compress.
TEST(PngEncoder, ReadsBackWithLibpng) {
  using Pattern = bool (*)(std::size_t x, std::size_t y);
  const struct {
    const char* what;
    int w, h;
    Pattern black;
  } cases[] = {
      {"one white pixel", 1, 1, [](std::size_t, std::size_t) { return false; }},
      {"one black pixel", 1, 1, [](std::size_t, std::size_t) { return true; }},
      {"a column", 1, 300, [](std::size_t, std::size_t y) { return y % 3 == 0; }},
      {"empty rows between lines", 13, 40, [](std::size_t, std::size_t y) { return y == 7 || y == 39; }},
      {"all white, long runs", 2550, 400, [](std::size_t, std::size_t) { return false; }},
      {"all black", 1000, 70, [](std::size_t, std::size_t) { return true; }},
      {"a pattern", 1000, 700, [](std::size_t x, std::size_t y) { return (x * 7 + y * 3 + x / 3) % 5 == 0; }},
      {"noise", 997, 301,
       [](std::size_t x, std::size_t y) {
         uint32_t v = static_cast<uint32_t>(x * 2654435761u ^ (y + 1) * 40503u);
         v ^= v >> 13;
         v *= 0x5bd1e995u;
         return ((v ^ (v >> 15)) & 1u) != 0;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t rowBytes = (static_cast<std::size_t>(c.w) + 7) / 8;
    std::vector<uint8_t> black(rowBytes * c.h);
    for (std::size_t y = 0; y < static_cast<std::size_t>(c.h); ++y)
      for (std::size_t x = 0; x < static_cast<std::size_t>(c.w); ++x)
        if (c.black(x, y)) black[y * rowBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    const std::vector<uint8_t> png = output::encodeMonochromePng(c.w, c.h, black, 300);
    int rw = 0, rh = 0;
    const std::vector<uint8_t> grey = decodedGrey(png, rw, rh);
    ASSERT_EQ(rw, c.w);
    ASSERT_EQ(rh, c.h);
    for (std::size_t y = 0; y < static_cast<std::size_t>(c.h); ++y)
      for (std::size_t x = 0; x < static_cast<std::size_t>(c.w); ++x)
        ASSERT_EQ(grey[y * c.w + x], c.black(x, y) ? 0 : 255) << x << "," << y;
    // Never much more than the rows themselves.
    EXPECT_LT(png.size(), black.size() + c.h + black.size() / 100 + 100);
  }
  EXPECT_TRUE(output::encodeMonochromePng(0, 5, {}).empty());
  EXPECT_TRUE(output::encodeMonochromePng(2, 2, {1}).empty());
  const std::string check = "123456789";
  const auto* bytes = reinterpret_cast<const uint8_t*>(check.data());
  EXPECT_EQ(output::crc32Of(bytes, check.size()), 0xCBF43926u);
}

// The size of the pixels a PNG declares (pHYs), in pixels per inch; 0 when
// it declares none.
double pngPixelsPerInch(const std::vector<uint8_t>& png, bool& square) {
  png_structp read = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(read);
  struct Source {
    const std::vector<uint8_t>* bytes;
    std::size_t at;
  } source{&png, 0};
  png_set_read_fn(read, &source, [](png_structp p, png_bytep out, png_size_t n) {
    auto* s = static_cast<Source*>(png_get_io_ptr(p));
    if (s->at + n > s->bytes->size()) png_error(p, "short");
    std::copy_n(s->bytes->data() + s->at, n, out);
    s->at += n;
  });
  double perInch = 0;
  if (setjmp(png_jmpbuf(read)) == 0) {
    png_read_info(read, info);
    png_uint_32 x = 0, y = 0;
    int unit = 0;
    if (png_get_pHYs(read, info, &x, &y, &unit) && unit == PNG_RESOLUTION_METER) perInch = x * 0.0254;
    square = x == y;
  }
  png_destroy_read_struct(&read, &info, nullptr);
  return perInch;
}

// W in a session hands the host the job and the page it prints as: square
// pixels (a dot-matrix page's 216 rows an inch drawn as 240), compressed.
TEST(PrintPreview, HardcopyHandsOverItsPage) {
  const auto run = testing_support::runKeys(testing_support::kEnglish50at145 + "WE");
  const std::vector<uint8_t>& png = run->host.lastPrintPreview();
  int w = 0, h = 0;
  const std::vector<uint8_t> grey = decodedGrey(png, w, h);
  ASSERT_EQ(w, 2040);   // 8.5 inches at 240
  ASSERT_EQ(h, 2640);   // 11 inches at 240
  bool square = false;
  EXPECT_NEAR(pngPixelsPerInch(png, square), 240, 0.01);
  EXPECT_TRUE(square);
  const PrintPage page = renderPrintJob(run->host.printerBytes(), Printer::DotMatrix);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      ASSERT_EQ(grey[static_cast<std::size_t>(y) * w + x] == 0, page.dot(x, y * 216 / 240)) << x << "," << y;
  EXPECT_LT(png.size(), page.bits.size() / 8);
}

// A laser page, 300 dots an inch both ways, compressed to a small part of
// its 1 MB of dots.
TEST(PrintPreview, LaserPageIsCompressed) {
  const auto run = testing_support::runKeys(testing_support::kEnglish50at145 + "WHx");
  const std::vector<uint8_t>& png = run->host.lastPrintPreview();
  int w = 0, h = 0;
  const std::vector<uint8_t> grey = decodedGrey(png, w, h);
  ASSERT_EQ(w, 2550);
  ASSERT_EQ(h, 3300);
  const PrintPage page = renderPrintJob(run->host.printerBytes(), Printer::Laser);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      ASSERT_EQ(grey[static_cast<std::size_t>(y) * w + x] == 0, page.dot(x, y)) << x << "," << y;
  EXPECT_LT(png.size(), 64u * 1024);
}

// An element whose kind or connection code is 27 (as a net file may hold)
// puts an ESC into the element list; a laser job still prints as a laser
// page, a dot-matrix job as a dot-matrix one.
TEST(PrintPreview, TheJobsPrinterDecidesThePage) {
  for (const auto& [keys, width] : {std::pair<std::string, int>{"WHx", 2550}, {"WHG", 2550}, {"WE", 2040}}) {
    SCOPED_TRACE(keys);
    const auto run = testing_support::runKeys(testing_support::kEnglish50at145 + keys, "", {}, [](App& app) {
      testing_support::setElement(app.net, 1, 27, 10, 'S');
      testing_support::setElement(app.net, 2, 'C', 10, 27);
      app.net.elementCount = 2;
    });
    int w = 0, h = 0;
    decodedGrey(run->host.lastPrintPreview(), w, h);
    EXPECT_EQ(w, width);
  }
}

}  // namespace
