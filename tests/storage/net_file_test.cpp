// The net file's bytes: the line layout and number forms of a save, and how
// lines and values are read back, hostile ones included.
#include "storage/net_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "output/number_text.h"

namespace {

using storage::encodeNetFile;
using storage::netFileLines;
using storage::netNumberValue;
using storage::netTextValue;
using storage::readNetFields;

// Copies by length, so a byte 26 in the middle of a text reaches the reader like any other byte.
std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// The file as lines, each with its CR LF checked and removed.
std::vector<std::string> savedLines(const model::Network& net, const calculator::CalculatorState& calc) {
  const std::vector<uint8_t> bytes = encodeNetFile(net, calc, "K.DRAMUSO");
  const std::string text(bytes.begin(), bytes.end());
  std::vector<std::string> lines;
  std::size_t start = 0;
  // After the loop, start lies just past the last CR LF, so it equals the text size only when
  // nothing follows that line end.
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
  // Looks at the first LF alone: it must directly follow a CR. A bare LF further on would stay
  // inside a line and show up in the callers' comparisons or line count.
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
  return lines;
}

TEST(NetFileEncode, NumberLinesAreFreeFormNumbers) {
  model::Network net;
  calculator::CalculatorState calc;
  // Lines 2..11 hold f0, z0, elementCount, startMode, evalFirst, evalLast,
  // readoutAtElement, the reactance letter, startReact and startReal.
  net.f0 = 20;
  net.z0 = 0;
  // A save writes the count as it stands, even a negative one; holding it to the table size is
  // left to readNetFields.
  net.elementCount = -3;
  net.startMode = 0.5;
  net.evalFirst = 299.792;
  net.evalLast = 1.0 / 3;
  net.readoutAtElement = 0.05;
  net.startReactUnit = "C";
  net.startReact = -0.001234;
  net.startReal = 1.5e20;
  const std::vector<std::string> lines = savedLines(net, calc);
  // Stops the test here on a wrong count, because the loop below indexes the lines without a
  // check.
  ASSERT_EQ(lines.size(), 127u);
  // A number that is not negative starts with a blank in place of the sign, and each number ends
  // with one. The zero before the point is dropped, exponents have three digits, and 1/3 shows the
  // limit of 16 digits. A small value with few digits goes to exponent form, so 0.05 is 5E-002
  // while 0.5 stays .5. The reactance letter has no blanks around it.
  const std::vector<std::string> expected = {
      "K.DRAMUSO",           " 20 ",     " 0 ", "-3 ",          " .5 ",      " 299.792 ",
      " .3333333333333333 ", " 5E-002 ", "C",   "-1.234E-003 ", " 1.5E+020 "};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

TEST(NetFileEncode, EveryFieldHasItsLine) {
  model::Network net;
  calculator::CalculatorState calc;
  net.startForm = "A";
  net.nodeTable(0, model::kDrawnFlag) = 1;
  net.arcTable(1, 0) = 17;
  calc.firstTermA = 2;
  calc.secondTermMode = 1;
  calc.calcOperator = "L";
  net.auxTable(0, model::kAuxValue) = 4;
  net.auxTable(10, model::kAttenuationDb) = 5;
  net.elemTable(0, model::kKindCode) = 6;
  net.elemTable(10, 5) = 7;
  const std::vector<std::string> lines = savedLines(net, calc);
  ASSERT_EQ(lines.size(), 127u);
  // The indexes are written as the line number in the file, counted from 1, less one for the
  // vector.
  EXPECT_EQ(lines[14 - 1], "A");
  EXPECT_EQ(lines[19 - 1], " 1 ");
  EXPECT_EQ(lines[21 - 1], " 17 ");
  EXPECT_EQ(lines[22 - 1], " 2 ");
  EXPECT_EQ(lines[26 - 1], " 1 ");
  EXPECT_EQ(lines[28 - 1], "L");
  EXPECT_EQ(lines[29 - 1], " 4 ");
  EXPECT_EQ(lines[61 - 1], " 5 ");
  EXPECT_EQ(lines[62 - 1], " 6 ");
  EXPECT_EQ(lines[127 - 1], " 7 ");
}

TEST(NetFileRead, Values) {
  struct Case {
    const char* line;
    double value;
  };
  // The longest number at the front counts and the rest is ignored: 1.2.3 gives 1.2, and 2E gives
  // 2 because an exponent without digits is no part of the number. Without any number the value is
  // 0. 1E-999 is too small for a double and also gives 0, which still counts as a value.
  for (const Case& c : std::vector<Case>{{" 20 ", 20},
                                         {" .5 ", 0.5},
                                         {" 5E-002 ", 0.05},
                                         {"-1.234E-003 ", -0.001234},
                                         {" 1.5E+020 ", 1.5e20},
                                         {"+3", 3},
                                         {"   12.5abc", 12.5},
                                         {"1.2.3", 1.2},
                                         {"7,8", 7},
                                         {"2E", 2},
                                         {"", 0},
                                         {"abc", 0},
                                         {" NaN ", 0},
                                         {"-", 0},
                                         {"1E-999", 0}}) {
    const auto v = netNumberValue(c.line);
    ASSERT_TRUE(v.has_value()) << c.line;
    EXPECT_EQ(*v, c.value) << c.line;
  }
  // Overflow gives no value at all, which lets readNetFields tell it from a 0 and keep the field.
  // 400 digits overflow without any exponent, since a double ends near 1.8E+308.
  EXPECT_FALSE(netNumberValue(" 1E+999 ").has_value());
  EXPECT_FALSE(netNumberValue("-" + std::string(400, '9')).has_value());
  EXPECT_EQ(netTextValue("   I"), "I");
  EXPECT_EQ(netTextValue("X,Y"), "X");
  // Text is cut at kNetTextLimit, so a huge line cannot put a huge string into the model.
  EXPECT_EQ(netTextValue(std::string(100000, 'L')), std::string(storage::kNetTextLimit, 'L'));
}

TEST(NetFileRead, LineEnds) {
  // CR LF, LF and CR each end one line, and the last line needs no end.
  EXPECT_EQ(netFileLines(bytesOf("a\r\nb\nc\rd")), (std::vector<std::string>{"a", "b", "c", "d"}));
  // Empty lines in the middle count, but the line end at the close of the file does not open
  // another line.
  EXPECT_EQ(netFileLines(bytesOf("a\r\n\r\n\nb\r\n")), (std::vector<std::string>{"a", "", "", "b"}));
  // Byte 26 ends the file, and the text before it still forms a line. The literal is split because
  // c is a hex digit and would otherwise become part of the escape.
  EXPECT_EQ(netFileLines(bytesOf("a\nb\x1A"
                                 "c\nd\n")),
            (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(netFileLines(bytesOf("a\nb\nc\n"), 2), (std::vector<std::string>{"a", "b"}));
  // Blanks before the signature and a missing line end are accepted, but a signature one letter
  // short is not.
  EXPECT_TRUE(storage::hasNetSignature(bytesOf("K.DRAMUSO\n"), "K.DRAMUSO"));
  EXPECT_TRUE(storage::hasNetSignature(bytesOf("  K.DRAMUSO"), "K.DRAMUSO"));
  EXPECT_FALSE(storage::hasNetSignature(bytesOf("K.DRAMUS\r\n"), "K.DRAMUSO"));
  EXPECT_FALSE(storage::hasNetSignature({}, "K.DRAMUSO"));
}

// What the gatherer keeps of a file fed in pieces reads as the whole file
// does, and stays small whatever the file's size.
TEST(NetFileRead, TheGathererKeepsWhatReadingUses) {
  // Feeds the file piece by piece until take returns false, which means that no later bytes are
  // needed.
  const auto gather = [](const std::string& file, std::size_t pieceSize) {
    storage::NetFileGatherer g;
    for (std::size_t at = 0; at < file.size(); at += pieceSize)
      if (!g.take(bytesOf(file.substr(at, pieceSize)))) break;
    return g.bytes();
  };
  std::string file = "K.DRAMUSO\r\n";
  for (int line = 2; line <= 127; ++line) file += " " + std::to_string(line) + " \r\n";
  file += "extra\r\n";
  for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}, file.size()}) {
    EXPECT_EQ(netFileLines(gather(file, piece)), netFileLines(bytesOf(file))) << piece;
  }
  // Each CR LF counts as one line end, also when a piece ends between them.
  EXPECT_EQ(netFileLines(gather(file, 1)).size(), 127u);

  const std::string longLine = "K.DRAMUSO\n 5" + std::string(10'000'000, '0') + "\n 7 \n";
  const std::vector<uint8_t> kept = gather(longLine, 65536);
  EXPECT_LT(kept.size(), 2 * storage::kNetLineLimit);
  EXPECT_EQ(netFileLines(kept).size(), 3u);
  EXPECT_EQ(netFileLines(kept)[2], " 7 ");

  EXPECT_EQ(netFileLines(gather("a\nb\x1A" "c\n", 1)), (std::vector<std::string>{"a", "b"}));
}

// Every field comes back as its value rounded to 16 significant digits.
TEST(NetFileRead, RoundTripKeepsSixteenDigits) {
  model::Network net;
  calculator::CalculatorState calc;
  // Each cell is the one before times a negative factor, starting -0.137, 0.18769, so neighbours
  // differ in sign and size and a swapped pair of cells would show.
  double v = 0.1;
  for (double& cell : net.elemTable.cells()) cell = (v *= -1.37);
  for (double& cell : net.auxTable.cells()) cell = (v *= -0.71);
  net.f0 = 145.123456789012345;
  net.z0 = 1.0 / 3;
  net.elementCount = 5;
  net.startMode = 3;
  net.startReal = 1e-300;
  net.startReact = -2.5e300;
  // The next double above 1 is about 1.00000000000000022, which differs from 1 only in the 17th
  // digit, so it must come back as exactly 1.
  net.startMag = std::nextafter(1.0, 2.0);
  net.startReactUnit = "L";
  net.startForm = "I";
  net.nodeTable(0, model::kGammaRe) = -0.31004366812227074;
  net.nodeTable(0, model::kDrawnFlag) = 1;
  calc.firstTermB = 123456789.123456789;
  calc.calcOperator = "*";

  model::Network back;
  calculator::CalculatorState calcBack;
  readNetFields(encodeNetFile(net, calc, "K.DRAMUSO"), back, calcBack);
  // Gives the expected value by the route a save takes, through the number's text and back, since
  // the 17th digit of the original is lost.
  auto rounded = [](double x) { return std::strtod(output::numberText(x).c_str(), nullptr); };
  for (std::size_t i = 0; i < net.elemTable.cells().size(); ++i)
    EXPECT_EQ(back.elemTable.cells()[i], rounded(net.elemTable.cells()[i])) << i;
  for (std::size_t i = 0; i < net.auxTable.cells().size(); ++i)
    EXPECT_EQ(back.auxTable.cells()[i], rounded(net.auxTable.cells()[i])) << i;
  EXPECT_EQ(back.f0, rounded(net.f0));
  EXPECT_EQ(back.z0, rounded(net.z0));
  EXPECT_EQ(back.elementCount, 5);
  EXPECT_EQ(back.startMode, 3);
  EXPECT_EQ(back.startReal, 1e-300);
  EXPECT_EQ(back.startReact, -2.5e300);
  EXPECT_EQ(back.startMag, 1);
  EXPECT_EQ(back.startReactUnit, "L");
  EXPECT_EQ(back.startForm, "I");
  // The 17 digits written above end in 7074; rounded to 16 they end in 707.
  EXPECT_EQ(back.nodeTable(0, model::kGammaRe), -0.3100436681222707);
  EXPECT_EQ(back.nodeTable(0, model::kDrawnFlag), 1);
  EXPECT_EQ(calcBack.firstTermB, 123456789.1234568);
  EXPECT_EQ(calcBack.calcOperator, "*");
}

// Lines of a file that is not what a save writes: each field takes what can
// be read, keeps its value where nothing can, and counts stay in the tables.
TEST(NetFileRead, HostileFileKeepsTheModelInsideItsTables) {
  struct Case {
    const char* countLine;
    double count;
  };
  // The count is cut to a whole number and held to 0 to 8: 2.7 gives 2, not 3, and 1e9 gives 8.
  for (const Case& c : std::vector<Case>{{"1e9", 8}, {"-5", 0}, {"2.7", 2}, {"junk", 0}, {"8", 8}}) {
    model::Network net;
    calculator::CalculatorState calc;
    // These values are set beforehand to tell a kept field from one that was read: 42 and 75 must
    // survive, 0.25 must be replaced.
    net.elemTable(1, model::kMainValue) = 42;
    net.startMag = 0.25;
    net.z0 = 75;
    const std::string file = std::string("K.DRAMUSO\n 145\n1E+999\n") + c.countLine + "\n\n\n\n\nX\n\n\n NaN \n";
    readNetFields(bytesOf(file), net, calc);
    EXPECT_EQ(net.f0, 145) << c.countLine;
    EXPECT_EQ(net.z0, 75) << "an overflowing number is not stored";
    EXPECT_EQ(net.elementCount, c.count) << c.countLine;
    EXPECT_EQ(net.startReactUnit, "X");
    EXPECT_EQ(net.startMag, 0) << "a word reads as 0";
    EXPECT_EQ(net.elemTable(1, model::kMainValue), 42) << "lines the file lacks keep their fields";
  }
  // The start's reflection coefficient is undefined when either of its
  // lines holds the text of an undefined number; words elsewhere read as 0.
  for (const char* re : {" NaN ", "-INF ", " .5 "}) {
    model::Network net;
    calculator::CalculatorState calc;
    std::string file = "K.DRAMUSO\n";
    for (int line = 2; line < 17; ++line) file += "0\n";
    // Just one of the two parts is undefined in each round, yet both must come back as NaN, so
    // that no half-defined coefficient remains.
    const std::string im = std::string(re) == " .5 " ? " NaN " : " .25 ";
    readNetFields(bytesOf(file + re + "\n" + im + "\n 1 \n"), net, calc);
    EXPECT_TRUE(std::isnan(net.nodeTable(0, model::kGammaRe))) << re;
    EXPECT_TRUE(std::isnan(net.nodeTable(0, model::kGammaIm))) << re;
    EXPECT_EQ(net.nodeTable(0, model::kDrawnFlag), 1) << re;
  }
  // None of these is exactly 1, so each leaves the flag at 0; 1.5 is not cut down to 1 as a count
  // would be.
  for (const char* flag : {"7", "1.5", "-1", "0"}) {
    model::Network net;
    calculator::CalculatorState calc;
    std::string file = "K.DRAMUSO\n";
    for (int line = 2; line < 19; ++line) file += "0\n";
    readNetFields(bytesOf(file + flag + "\n"), net, calc);
    EXPECT_EQ(net.nodeTable(0, model::kDrawnFlag), 0) << flag;
  }
}

}  // namespace
