// Tests of the code-page-437 font table: the glyphs the screen reader matches
// against, the drawn block elements, and the Unicode mapping.
#include "platform/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <map>
#include <vector>

namespace {

using platform::kCp437ToUnicode;
using platform::kFont;
using Glyph = std::array<uint8_t, 14>;

bool isBlank(const Glyph& glyph) {
  return std::all_of(glyph.begin(), glyph.end(), [](uint8_t row) { return row == 0; });
}

int pixelCount(const Glyph& glyph) {
  int count = 0;
  for (const uint8_t row : glyph) count += static_cast<int>(std::bitset<8>(row).count());
  return count;
}

// Fails for each code whose glyph is blank or equals the glyph of an earlier code.
void expectVisibleAndDistinct(const std::vector<int>& codes) {
  // Keyed by the whole glyph: std::array compares row by row, so two codes collide only when all
  // 14 rows agree.
  std::map<Glyph, int> owner;
  for (const int code : codes) {
    const Glyph& glyph = kFont[code];
    EXPECT_FALSE(isBlank(glyph)) << "code " << code;
    // On a duplicate, emplace keeps the first entry, so it->second names the earlier code in the
    // message.
    const auto [it, inserted] = owner.emplace(glyph, code);
    EXPECT_TRUE(inserted) << "codes " << it->second << " and " << code << " look the same";
  }
}

TEST(Font, CharactersTheProgramPrintsAreVisibleAndTellApart) {
  std::vector<int> codes;
  for (int code = 33; code <= 126; ++code) codes.push_back(code);
  for (const int code : {133, 170, 196, 224, 241, 254}) codes.push_back(code);
  expectVisibleAndDistinct(codes);
}

TEST(Font, OnlyTheSpaceCodesAreBlankAndEveryOtherCodeHasItsOwnGlyph) {
  std::vector<int> codes;
  for (int code = 0; code < 256; ++code) {
    // These three are blank and so equal to one another; in the list they would fail both checks.
    if (code == 0 || code == 32 || code == 255) {
      EXPECT_TRUE(isBlank(kFont[code])) << "code " << code;
    } else {
      codes.push_back(code);
    }
  }
  expectVisibleAndDistinct(codes);
}

TEST(Font, BlockElementsFillTheirPartOfTheCell) {
  for (int row = 0; row < 14; ++row) {
    // The 14 rows split evenly: 0 to 6 are the upper half, 7 to 13 the lower.
    const bool lowerHalf = row >= 7;
    SCOPED_TRACE(row);
    EXPECT_EQ(kFont[219][row], 0xFF);
    EXPECT_EQ(kFont[220][row], lowerHalf ? 0xFF : 0x00);
    EXPECT_EQ(kFont[223][row], lowerHalf ? 0x00 : 0xFF);
    // The high bit is the leftmost pixel, so 0xF0 fills the left four columns and 0x0F the right
    // four.
    EXPECT_EQ(kFont[221][row], 0xF0);
    EXPECT_EQ(kFont[222][row], 0x0F);
  }
}

TEST(Font, ShadesCoverAQuarterAHalfAndThreeQuartersOfTheCell) {
  // 112 pixels, so the three shades must have exactly 28, 56 and 84 set; no division rounds.
  const int cellPixels = 8 * 14;
  EXPECT_EQ(pixelCount(kFont[176]), cellPixels / 4);
  EXPECT_EQ(pixelCount(kFont[177]), cellPixels / 2);
  EXPECT_EQ(pixelCount(kFont[178]), cellPixels * 3 / 4);
}

TEST(Font, BoxHorizontalIsOneFullRow) {
  const Glyph& glyph = kFont[196];
  EXPECT_EQ(std::count(glyph.begin(), glyph.end(), 0xFF), 1);
  // One full row already accounts for all 8 pixels, so every other row must be blank.
  EXPECT_EQ(pixelCount(glyph), 8);
}

TEST(Font, FilledSquareIsSolid) {
  // The caret: a block of at least four identical rows of at least four
  // adjacent pixels, with nothing else in the cell.
  const Glyph& glyph = kFont[254];
  const auto first = std::find_if(glyph.begin(), glyph.end(), [](uint8_t row) { return row != 0; });
  // Must stop the test here on a blank glyph, since first is dereferenced next.
  ASSERT_NE(first, glyph.end());
  const uint8_t row = *first;
  const auto end = std::find_if(first, glyph.end(), [row](uint8_t other) { return other != row; });
  EXPECT_GE(end - first, 4);
  // If the block reaches the bottom row, this range is empty and the check passes.
  EXPECT_TRUE(std::all_of(end, glyph.end(), [](uint8_t other) { return other == 0; }));
  // Shifts the row down to its lowest set bit; the loop ends because row is not zero.
  unsigned run = row;
  while ((run & 1u) == 0) run >>= 1;
  // Adding 1 to an unbroken run of ones clears them all: 0x7E shifts to 0x3F, and 0x3F & 0x40 is
  // 0. With a gap, 0x5A shifts to 0x2D, and 0x2D & 0x2E leaves 0x2C.
  EXPECT_EQ(run & (run + 1), 0u) << "holes in the row";
  EXPECT_GE(std::bitset<8>(row).count(), 4u);
}

TEST(Font, CodesMapToTheirUnicodeCharacters) {
  const std::map<int, char32_t> expected{
      {0, U' '},       {1, U'\u263A'},   {32, U' '},       {65, U'A'},
      {127, U'\u2302'}, {133, U'\u00E0'}, {170, U'\u00AC'}, {196, U'\u2500'},
      {224, U'\u03B1'}, {241, U'\u00B1'}, {254, U'\u25A0'}, {255, U'\u00A0'},
  };
  for (const auto& [code, unicode] : expected) {
    EXPECT_EQ(kCp437ToUnicode[code], unicode) << "code " << code;
  }
  // Stops at 126 because 127 maps to U+2302, not to its own number.
  for (int code = 32; code <= 126; ++code) {
    EXPECT_EQ(kCp437ToUnicode[code], static_cast<char32_t>(code)) << "code " << code;
  }
}

TEST(Font, NoTwoCodesStandForTheSameCharacterExceptTheSpaces) {
  std::map<char32_t, int> owner;
  // Starts at 1 because codes 0 and 32 both map to U+0020; 255 can stay, as its no-break space is
  // a different character.
  for (int code = 1; code < 256; ++code) {
    const auto [it, inserted] = owner.emplace(kCp437ToUnicode[code], code);
    EXPECT_TRUE(inserted) << "codes " << it->second << " and " << code;
  }
}

}  // namespace
