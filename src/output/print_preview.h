// The print preview: a print job's bytes rendered as the printer would put
// them on the first page, a monochrome bitmap of a Letter page. It reads only
// what the hardcopies send and ignores every other command:
// - text: printable bytes in the program's 8 x 14 font, CR, LF, FF;
// - Epson ESC/P (dot matrix): ESC "3" n line spacing n/216 inch, ESC "w" n
//   (no visible effect here), ESC "Z" nL nH bit image at 240 dots per inch,
//   bit 7 the top pin, pins 1/72 inch apart;
// - HP PCL (laser): ESC "*t#R" raster resolution (75, 100, 150 or 300 dpi), ESC "&a#C"
//   column, ESC "&k#H" column width in 1/120 inch, ESC "*r#A" raster start
//   (1 at the current column, else at the left edge), ESC "*b#W" one raster
//   row of # bytes (bit 7 leftmost), ESC "*rB" raster end, ESC "E" end of
//   the page.
// A form feed or ESC "E" ends the page; what follows is not drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace output {

// Dot grids of the page. ESC/P pages are 240 dots per inch across and 216
// down (so one pin dot, 1/72 inch, is three rows); PCL pages 300 both ways.
inline constexpr int kEscPDotsAcross = 240, kEscPDotsDown = 216;
inline constexpr int kPclDots = 300;
inline constexpr double kPageWidthInches = 8.5, kPageHeightInches = 11;

// The page's dots packed eight to a byte, row by row, bit 7 the leftmost
// dot of its byte and a set bit a black dot: 1 MB for a PCL page.
struct PrintPage {
  int width = 0, height = 0;
  int dotsAcross = 0, dotsDown = 0;  // per inch
  std::size_t rowBytes = 0;
  std::vector<uint8_t> bits;  // height * rowBytes

  bool dot(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height &&
           (bits[static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x) / 8] & (0x80 >> (x % 8))) != 0;
  }
};

// The printer a job is for: the job says which, its bytes do not (an
// element list may hold any byte, ESC too).
enum class Printer { DotMatrix, Laser };

// Text lines of the element list start at the top left corner; a text
// character is 1/10 inch wide (the font's pixels drawn 3 dots wide, and 2
// rows high on ESC/P pages, 3 on PCL pages); lines are 1/6 inch apart until
// the job sets another spacing.
PrintPage renderPrintJob(const std::vector<uint8_t>& job, Printer printer);

// The page as a one-bit PNG, white paper, black dots, with square pixels at
// the page's finer density: a dot-matrix page's 216 rows an inch are
// stretched to 240 (each row drawn once or twice), so that the picture has
// the paper's proportions and an inch is as many pixels across as down.
std::vector<uint8_t> encodePagePng(const PrintPage& page);

}  // namespace output
