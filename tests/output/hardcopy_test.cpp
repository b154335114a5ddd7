// The printed output byte for byte: the element list, the dot-matrix and the
// laser dump, and the dialog that chooses between them.
#include "output/hardcopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "state/app.h"
#include "support/scenario.h"

namespace {

using output::PrintBytes;
using testing_support::frameOf;
using testing_support::setElement;
using testing_support::kEnglish50at145;
using testing_support::runKeys;

std::string textOf(const PrintBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

class HardcopyTest : public ::testing::Test {
 protected:
  HardcopyTest() { app.screen.modeReset(); }
  platform::headless::HeadlessHost host{{}, ".", 3600};
  App app{host};
};

TEST_F(HardcopyTest, ElementListLineForLine) {
  model::Network& n = app.net;
  n.f0 = 145;
  n.z0 = 50;
  PrintBytes none;
  output::appendElementList(n, none);
  EXPECT_EQ(textOf(none),
            "\r\nelem    conn.     val         Zt/x        a          v\r\n\r\n\r\n fo= 145  MHz    Zo= 50  ohm\r\n");

  setElement(n, 1, 'Z', 50, 'S', 25);
  n.elementCount = 1;
  PrintBytes one;
  output::appendElementList(n, one);
  EXPECT_EQ(textOf(one),
            "\r\n"
            "elem    conn.     val         Zt/x        a          v\r\n"
            "\r\n"
            " Z       S     +5.000E+01 +2.500E+01 \r\n"
            "\r\n"
            " fo= 145  MHz    Zo= 50  ohm\r\n");

  // Lines and inductors show their own columns; copies are corrected at
  // position 6 (1.23949 prints as +1.240E+00, 9.9985 as +9.999E+00).
  setElement(n, 1, 'T', 1.23949, '3', 50, 0.66, 0.1);
  setElement(n, 2, 'L', 9.9985, 'P', 7);
  n.elementCount = 2;
  PrintBytes two;
  output::appendElementList(n, two);
  EXPECT_NE(textOf(two).find("\r\n\r\n T       3     +1.240E+00 +5.000E+01 +0.100E+00 +0.660E+00 \r\n"
                             " L       P     +9.999E+00 \r\n\r\n fo="),
            std::string::npos)
      << textOf(two);
  EXPECT_EQ(model::mainValue(n, 1), 1.23949) << "the stored value is not changed";
}

// A full chain lists every one of its eight elements, in order, each line
// ended by the line end that starts the next.
TEST_F(HardcopyTest, ElementListOfAFullChain) {
  model::Network& n = app.net;
  n.f0 = 145;
  n.z0 = 50;
  std::string expected = "\r\nelem    conn.     val         Zt/x        a          v\r\n";
  for (int k = 1; k <= 8; ++k) {
    const char kind = k % 2 ? 'L' : 'C', conn = k <= 4 ? 'S' : 'P';
    setElement(n, k, kind, k, conn);
    expected += std::string("\r\n ") + kind + "       " + conn + "     +" + std::to_string(k) + ".000E+00 ";
  }
  n.elementCount = 8;
  expected += "\r\n\r\n fo= 145  MHz    Zo= 50  ohm\r\n";
  PrintBytes eight;
  output::appendElementList(n, eight);
  EXPECT_EQ(textOf(eight), expected);
}

TEST_F(HardcopyTest, DotMatrixDumpOfABlackScreen) {
  PrintBytes job;
  output::appendDotMatrixDump(app, job);
  PrintBytes list;
  output::appendElementList(app.net, list);
  std::string expected = textOf(list) +
                         "\x1bw\x01\r\n\x1b"
                         "3\x18";
  for (int band = 0; band < 44; ++band) expected += "\x1bZ\x80\x07" + std::string(1920, '\0') + "\n\r";
  expected +=
      "\x0c\x1bw\x01\r\n\x1b"
      "3\x24";
  EXPECT_EQ(textOf(job), expected);
}

TEST_F(HardcopyTest, DotMatrixBandBits) {
  app.screen.setViewportWholeScreen();
  app.screen.setPixel(5, 0, 3);       // band 0, top pin
  app.screen.setPixel(5, 7, 1);       // band 0, bottom pin
  app.screen.setPixel(639, 349, 15);  // last band, row 5 of 8
  PrintBytes job;
  output::appendDotMatrixDump(app, job);
  const std::string text = textOf(job);
  const std::size_t first = text.find("\x1bZ\x80\x07");
  ASSERT_NE(first, std::string::npos);
  const std::size_t bandSize = 4 + 1920 + 2;
  EXPECT_EQ(text.substr(first + 4 + 15, 3), "\x81\x81\x81");
  EXPECT_EQ(text[first + 4 + 14], '\0');
  const std::size_t last = first + 43 * bandSize;
  EXPECT_EQ(text.substr(last, 4), "\x1bZ\x80\x07");
  EXPECT_EQ(text.substr(last + 4 + 1917, 3), "\x04\x04\x04");
}

// Each raster row carries its screen row's number as the one pixel x = y,
// so the rows can be counted in the job.
TEST_F(HardcopyTest, LaserRowsRepeatTwoToFourTimes) {
  app.screen.setViewportWholeScreen();
  for (int y = 0; y < 350; ++y) app.screen.setPixel(y, y, 9);
  for (const bool big : {false, true}) {
    PrintBytes job;
    output::appendLaserDump(app, big, job);
    const std::string text = textOf(job);
    const std::string rowCommand = big ? "\x1b*b118W" : "\x1b*b160W";
    const std::size_t rowBytes = big ? 118 : 160;
    const std::string setUp = std::string("\x1b*t300R") + (big ? "\x1b*t150R" : "") + "\x1b&a1C\x1b&k1H\x1b*r1A";
    std::map<int, int> repeats;
    int rows = 0;
    std::size_t at = text.find(setUp);
    ASSERT_NE(at, std::string::npos);
    at += setUp.size();
    while (text.compare(at, rowCommand.size(), rowCommand) == 0) {
      const std::string data = text.substr(at + rowCommand.size(), rowBytes);
      // The marker pixel x = y doubled: byte y / 4, bits 7-6 for y % 4 == 0.
      int y = -1;
      for (std::size_t j = 0; j < data.size() && j < 88; ++j) {
        const auto b = static_cast<unsigned char>(data[j]);
        for (int p = 0; p < 4; ++p)
          if (b & (0xC0 >> (2 * p))) y = static_cast<int>(4 * j) + p;
      }
      ++repeats[y];
      ++rows;
      at += rowCommand.size() + rowBytes;
    }
    EXPECT_EQ(rows, 925) << big;
    EXPECT_EQ(repeats[0], 4);
    EXPECT_EQ(repeats[1], 2);
    EXPECT_EQ(repeats[2], 3);
    EXPECT_EQ(repeats[7], 3);
    EXPECT_EQ(repeats[14], 4);
    EXPECT_EQ(text.substr(at),
              "\x1b*rB\x1b"
              "E")
        << "the job ends with the raster end and the reset";
    for (int y = 0; y < 350; ++y) ASSERT_EQ(app.screen.at(471, y), 14) << "the frame's edge is drawn again";
  }
}

// The red edge is part of what a laser dump sends: the frame's right edge
// prints in every row, even on a screen without a frame.
TEST_F(HardcopyTest, LaserSendsTheRedEdge) {
  PrintBytes job;
  output::appendLaserDump(app, true, job);
  const std::string text = textOf(job);
  const std::size_t first = text.find("\x1b*b118W");
  ASSERT_NE(first, std::string::npos);
  const std::string data = text.substr(first + 7, 118);
  EXPECT_EQ(data[117], '\x03') << "x = 471 is pixel 3 of byte 117: bits 1 and 0";
  EXPECT_EQ(std::count(data.begin(), data.end(), '\0'), 117);
}

TEST(HardcopyDialog, KeysChooseThePrinter) {
  const auto plain = runKeys(kEnglish50at145);
  struct Case {
    const char* keys;
    const char* mustHave;  // "" for nothing printed
  };
  for (const Case& c : std::vector<Case>{{"Wh", ""},
                                         {"We", ""},
                                         {"W<Enter>", ""},
                                         {"W<Up>", ""},
                                         {"WE", "\x1bZ\x80\x07"},
                                         {"WHx", "\x1b*t300R\x1b&a1C"},
                                         {"WHg", "\x1b*t300R\x1b&a1C"},
                                         {"WHG", "\x1b*t300R\x1b*t150R\x1b&a1C"}}) {
    const auto run = runKeys(kEnglish50at145 + c.keys);
    const std::vector<uint8_t>& bytes = run->host.printerBytes();
    const std::string printed(bytes.begin(), bytes.end());
    if (std::string(c.mustHave).empty()) {
      EXPECT_TRUE(printed.empty()) << c.keys;
      EXPECT_TRUE(run->host.lastPrintPreview().empty()) << c.keys;
    } else {
      EXPECT_NE(printed.find(c.mustHave), std::string::npos) << c.keys;
      EXPECT_EQ(printed.substr(0, 2), "\r\n") << "the element list comes first";
      EXPECT_FALSE(run->host.lastPrintPreview().empty()) << c.keys;
    }
    // The prompt area is given back and the frame's edge drawn again.
    EXPECT_EQ(frameOf(run->app.screen), frameOf(plain->app.screen)) << c.keys;
    EXPECT_EQ(run->app.net.promptRestore, 1) << c.keys;
  }
}

TEST(HardcopyDialog, EchoesTheKeyAndPrintsNoDialog) {
  const auto asking = runKeys(kEnglish50at145 + "W");
  EXPECT_EQ(testing_support::screenCells(*asking, 22, 60, 18), "E)pson / H)p laser");
  EXPECT_EQ(testing_support::screenCells(*asking, 23, 60, 7), "     ->");
  const auto echoed = runKeys(kEnglish50at145 + "WH");
  EXPECT_EQ(testing_support::screenCells(*echoed, 22, 60, 18), "G) big or P) small");
}

}  // namespace

namespace {

// W in the schematic prints the schematic, which stays on the screen; its
// page shows the schematic's frame.
TEST(HardcopyDialog, PrintsTheSchematic) {
  const auto run = runKeys(kEnglish50at145 + "=WE");
  EXPECT_EQ(run->app.screen.at(8, 118), 14);
  const std::vector<uint8_t>& bytes = run->host.printerBytes();
  const std::string printed(bytes.begin(), bytes.end());
  const std::size_t first = printed.find("\x1bZ\x80\x07");
  ASSERT_NE(first, std::string::npos);
  // Band 14 holds screen rows 112..119: row 118 is the frame's top line.
  const std::size_t band14 = first + 14 * (4 + 1920 + 2);
  EXPECT_EQ(static_cast<unsigned char>(printed[band14 + 4 + 3 * 100]) & 0x02, 0x02);
}

}  // namespace
