// Rendering a print job: a small interpreter of the ESC/P and PCL commands
// the dumps send, drawing into a page bitmap.
#include "output/print_preview.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "output/png_encoder.h"
#include "platform/font.h"

namespace output {

namespace {

// Interprets a printer byte stream and draws its first page into a one-bit bitmap. isPcl looks at
// the first escape sequence and renderPrintJob picks the matching interpreter. Each interpreter
// owns a PageCanvas, walks the job with one index and moves a cursor x, y in page dots. Dots are
// drawn through PageCanvas::fill, which clips them, so the interpreters need no page checks of
// their own. The finished page is moved out by take, and encodePagePng can turn it into a PNG.
constexpr uint8_t kEsc = 27, kCr = 13, kLf = 10, kFf = 12;
constexpr int kGlyphWidth = 8, kGlyphHeight = 14;

class PageCanvas {
 public:
  PageCanvas(int dotsAcross, int dotsDown) {
    page_.dotsAcross = dotsAcross;
    page_.dotsDown = dotsDown;
    // An ESC/P page comes to 2040 x 2376 dots in rows of 255 bytes, a PCL page to 2550 x 3300 in
    // rows of 319, the last byte partly unused.
    page_.width = static_cast<int>(kPageWidthInches * dotsAcross);
    page_.height = static_cast<int>(kPageHeightInches * dotsDown);
    page_.rowBytes = (static_cast<std::size_t>(page_.width) + 7) / 8;
    page_.bits.assign(page_.rowBytes * page_.height, 0);
  }

  bool onPage(long x, long y) const { return x >= 0 && y >= 0 && x < page_.width && y < page_.height; }

  // A block of w x h dots at (x, y), clipped to the page.
  void fill(long x, long y, int w, int h) {
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i)
        if (onPage(x + i, y + j))
          page_.bits[static_cast<std::size_t>(y + j) * page_.rowBytes + static_cast<std::size_t>(x + i) / 8] |=
              static_cast<uint8_t>(0x80 >> ((x + i) % 8));
  }

  // One character of the font, each pixel sx x sy dots, its top left at (x, y).
  void glyph(uint8_t code, long x, long y, int sx, int sy) {
    // A character whose top left is off the page is dropped whole; one that starts on the page and
    // runs over an edge is cut by fill.
    if (!onPage(x, y)) return;
    const auto& rows = platform::kFont[code];
    for (int r = 0; r < kGlyphHeight; ++r)
      for (int c = 0; c < kGlyphWidth; ++c)
        if (rows[r] & (0x80 >> c)) fill(x + static_cast<long>(c) * sx, y + static_cast<long>(r) * sy, sx, sy);
  }

  PrintPage take() { return std::move(page_); }

 private:
  PrintPage page_;
};

// Positions are kept in page dots, bounded so no sum can overflow.
long bounded(long v) {
  constexpr long kLimit = 1L << 30;
  return v < -kLimit ? -kLimit : v > kLimit ? kLimit : v;
}

PrintPage renderEscP(const std::vector<uint8_t>& job) {
  PageCanvas canvas(kEscPDotsAcross, kEscPDotsDown);
  constexpr int kCharWidth = 24;                // 1/10 inch
  constexpr int kPinRows = kEscPDotsDown / 72;  // a pin dot is 1/72 inch high
  long x = 0, y = 0;
  long spacing = 36;  // 1/6 inch in 1/216 inch
  const std::size_t n = job.size();
  for (std::size_t i = 0; i < n; ++i) {
    const uint8_t b = job[i];
    if (b == kFf) break;
    if (b == kCr) {
      x = 0;
    } else if (b == kLf) {
      y = bounded(y + spacing);
    } else if (b == kEsc) {
      if (i + 1 >= n) break;
      const uint8_t command = job[++i];
      if (command == '3' && i + 1 < n) {
        // The operand needs no conversion because page rows are also 1/216 inch. A spacing of 24
        // moves 24 rows, exactly the height of eight pins, so successive image bands join without
        // a gap.
        spacing = job[++i];
      } else if (command == 'w' && i + 1 < n) {
        // The operand has to be consumed, or it would be read as a character or a control byte.
        ++i;
      } else if (command == 'Z' && i + 2 < n) {
        // The count is low byte first: 224 and 1 give 224 + 256 = 480 columns, two inches. If the
        // job ends sooner, the loop below stops with the data.
        const std::size_t columns = job[i + 1] + 256u * job[i + 2];
        i += 2;
        for (std::size_t c = 0; c < columns && i + 1 < n; ++c) {
          const uint8_t pins = job[++i];
          for (int p = 0; p < 8; ++p)
            if (pins & (0x80 >> p)) canvas.fill(x, y + p * kPinRows, 1, kPinRows);
          x = bounded(x + 1);
        }
      }
    } else if (b >= 32) {
      // Eight pixels of 3 dots fill the 24-dot character width exactly.
      canvas.glyph(b, x, y, 3, 2);
      x = bounded(x + kCharWidth);
    }
  }
  return canvas.take();
}

PrintPage renderPcl(const std::vector<uint8_t>& job) {
  PageCanvas canvas(kPclDots, kPclDots);
  constexpr int kLineHeight = 50;  // 1/6 inch
  long x = 0, y = 0;
  long columnWidth = 12;  // 1/120 inch
  int scale = 300 / 75;   // page dots per raster dot
  long rasterLeft = 0, rasterY = 0;
  bool raster = false;
  const std::size_t n = job.size();
  for (std::size_t i = 0; i < n; ++i) {
    const uint8_t b = job[i];
    if (b == kFf) break;
    if (b == kCr) {
      x = 0;
      continue;
    }
    if (b == kLf) {
      y = bounded(y + kLineHeight);
      continue;
    }
    if (b != kEsc) {
      if (b >= 32) {
        canvas.glyph(b, x, y, 3, 3);
        // The default width of 12 gives 12 * 300 / 120 = 30 dots, 1/10 inch.
        x = bounded(x + columnWidth * kPclDots / 120);
      }
      continue;
    }
    if (i + 1 >= n) break;
    const uint8_t family = job[++i];
    if (family == 'E') break;
    if (family != '*' && family != '&') continue;
    if (i + 1 >= n) break;
    const uint8_t group = job[++i];
    // Values and parameter letters; a lower-case letter continues the command.
    for (;;) {
      // Starts afresh for each parameter and stays 0 when no digits follow, as in ESC "*rB".
      // Family and group carry over to chained parameters.
      long value = 0;
      bool negative = false;
      if (i + 1 < n && (job[i + 1] == '-' || job[i + 1] == '+')) negative = job[++i] == '-';
      while (i + 1 < n && job[i + 1] >= '0' && job[i + 1] <= '9') value = bounded(value * 10 + (job[++i] - '0'));
      // Fraction digits are read past and dropped: "7.5" counts as 7.
      if (i + 1 < n && job[i + 1] == '.')
        for (++i; i + 1 < n && job[i + 1] >= '0' && job[i + 1] <= '9';) ++i;
      if (negative) value = -value;
      if (i + 1 >= n) return canvas.take();
      const uint8_t letter = job[++i];
      // Folding to upper case lets one comparison serve both forms; letter keeps its case for the
      // continuation test at the end of the loop.
      const uint8_t parameter = (letter >= 'a' && letter <= 'z') ? static_cast<uint8_t>(letter - 32) : letter;
      if (family == '*' && group == 't' && parameter == 'R') {
        // The four accepted values divide 300 evenly, so 150 dpi gives 2 page dots per raster dot.
        // Other values, 0 included, leave the scale alone.
        if (value == 75 || value == 100 || value == 150 || value == 300) scale = static_cast<int>(kPclDots / value);
      } else if (family == '&' && group == 'a' && parameter == 'C') {
        x = bounded(value * columnWidth * kPclDots / 120);
      } else if (family == '&' && group == 'k' && parameter == 'H') {
        if (value > 0) columnWidth = value;
      } else if (family == '*' && group == 'r' && parameter == 'A') {
        raster = true;
        rasterLeft = value == 1 ? x : 0;
        rasterY = y;
      } else if (family == '*' && group == 'r' && parameter == 'B') {
        // Moves the cursor below the rows drawn, so following text does not overprint them.
        // Without an open raster y stays put.
        if (raster) y = rasterY;
        raster = false;
      } else if (parameter == 'W') {
        // Data follow the command: a raster row for "*b", skipped otherwise.
        const std::size_t count = value > 0 ? static_cast<std::size_t>(value) : 0;
        const std::size_t available = n - 1 - i;
        // A count larger than what is left of the job is cut to the remaining bytes.
        const std::size_t bytes = count < available ? count : available;
        if (family == '*' && group == 'b') {
          // A row sent without a raster start opens one at the left edge and the current line.
          if (!raster) {
            raster = true;
            rasterLeft = 0;
            rasterY = y;
          }
          for (std::size_t j = 0; j < bytes; ++j) {
            const uint8_t d = job[i + 1 + j];
            for (int bit = 0; bit < 8; ++bit)
              if (d & (0x80 >> bit))
                canvas.fill(rasterLeft + static_cast<long>(8 * j + bit) * scale, rasterY, scale, scale);
          }
          // Advances even for a row with no data, which therefore leaves a blank stripe.
          rasterY = bounded(rasterY + scale);
        }
        // Binary data must be stepped over here, or its bytes would be parsed as text and
        // commands.
        i += bytes;
      }
      if (letter < 'a' || letter > 'z') break;
    }
  }
  return canvas.take();
}

}  // namespace

PrintPage renderPrintJob(const std::vector<uint8_t>& job, Printer printer) {
  return printer == Printer::Laser ? renderPcl(job) : renderEscP(job);
}

std::vector<uint8_t> encodePagePng(const PrintPage& page) {
  if (page.dotsAcross <= 0 || page.dotsDown <= 0) return {};
  if (page.dotsAcross == page.dotsDown) return encodeMonochromePng(page.width, page.height, page.bits, page.dotsAcross);
  const long dpi = std::max(page.dotsAcross, page.dotsDown);
  const int width = static_cast<int>(page.width * dpi / page.dotsAcross);
  const int height = static_cast<int>(page.height * dpi / page.dotsDown);
  const std::size_t rowBytes = (static_cast<std::size_t>(width) + 7) / 8;
  std::vector<uint8_t> square(rowBytes * static_cast<std::size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    const int fromY = static_cast<int>(y * page.dotsDown / dpi);
    for (int x = 0; x < width; ++x)
      if (page.dot(static_cast<int>(x * page.dotsAcross / dpi), fromY))
        square[static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x) / 8] |=
            static_cast<uint8_t>(0x80 >> (x % 8));
  }
  return encodeMonochromePng(width, height, square, static_cast<int>(dpi));
}

}  // namespace output
