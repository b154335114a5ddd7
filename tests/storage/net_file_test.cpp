// The net file's bytes: the line layout and number forms of a save, and how
// lines and values are read back, hostile ones included.
#include "storage/net_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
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

const std::string kSignature = "K.DRAMUSO";

std::vector<storage::NetLine> linesOf(const std::vector<uint8_t>& bytes) { return netFileLines(bytes, kSignature); }
std::vector<storage::NetLine> linesOf(const std::string& file) { return linesOf(bytesOf(file)); }

// The text values of a file's lines.
std::vector<std::string> textsOf(const std::string& file) {
  std::vector<std::string> texts;
  for (const storage::NetLine& line : linesOf(file)) texts.push_back(line.text);
  return texts;
}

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
  EXPECT_FALSE(netNumberValue(" 1E+999 ").has_value());
  // The largest doubles come back from the 16 digits a save writes for them,
  // which round up past the double range.
  for (const double big : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()}) {
    const std::string line = output::numberText(big) + " ";
    ASSERT_TRUE(netNumberValue(line).has_value()) << line;
    EXPECT_EQ(*netNumberValue(line), big) << line;
  }
  EXPECT_FALSE(netNumberValue(" 1.797693134862317E+308 ").has_value());
  EXPECT_FALSE(netNumberValue("-" + std::string(400, '9')).has_value());
  EXPECT_EQ(netTextValue("   I"), "I");
  EXPECT_EQ(netTextValue("X,Y"), "X");
  EXPECT_EQ(netTextValue(std::string(100000, 'L')), std::string(storage::kNetTextLimit, 'L'));
}

TEST(NetFileRead, LineEnds) {
  using Texts = std::vector<std::string>;
  EXPECT_EQ(textsOf("K.DRAMUSO\r\nb\nc\rd"), (Texts{"K.DRAMUSO", "b", "c", "d"}));
  EXPECT_EQ(textsOf("K.DRAMUSO\r\n\r\n\nb\r\n"), (Texts{"K.DRAMUSO", "", "", "b"}));
  EXPECT_EQ(textsOf("K.DRAMUSO\nb\x1A"
                    "c\nd\n"),
            (Texts{"K.DRAMUSO", "b"}));
  std::string longFile = "K.DRAMUSO\n";
  for (int line = 2; line <= 130; ++line) longFile += std::to_string(line) + "\n";
  EXPECT_EQ(linesOf(longFile).size(), 127u) << "lines after 127 are not read";
  EXPECT_EQ(linesOf(longFile).back().text, "127");
}

TEST(NetFileRead, Signature) {
  const auto signed_ = [](const std::string& file) {
    storage::NetFileReader reader(kSignature);
    reader.take(bytesOf(file));
    return reader.hasSignature();
  };
  EXPECT_TRUE(signed_("K.DRAMUSO\n"));
  EXPECT_TRUE(signed_("  K.DRAMUSO"));
  EXPECT_TRUE(signed_(std::string(5000, ' ') + "K.DRAMUSO,anything\r\n 5 \r\n"));
  EXPECT_FALSE(signed_("K.DRAMUS\r\n"));
  EXPECT_FALSE(signed_("K.DRAMUSO \r\n"));
  EXPECT_FALSE(signed_("K.DRAMUSOK.DRAMUSO"));
  EXPECT_FALSE(signed_(""));
}

// How many bytes of a file fed one at a time the reader takes before it
// says that nothing further can change what it read.
std::size_t bytesTaken(const std::string& file) {
  storage::NetFileReader reader(kSignature);
  for (std::size_t i = 0; i < file.size(); ++i)
    if (!reader.take({static_cast<uint8_t>(file[i])})) return i + 1;
  return file.size();
}

// A whole file: the signature, then line k holding " k ".
std::string numberedFile() {
  std::string file = "K.DRAMUSO\r\n";
  for (int line = 2; line <= 127; ++line) file += " " + std::to_string(line) + " \r\n";
  return file;
}

// A file fed in pieces reads as the whole file does, and reading stops as
// soon as nothing further can change what it gives.
TEST(NetFileRead, TheReaderStopsWhereNothingFurtherCounts) {
  const std::string file = numberedFile() + "extra\r\n";
  for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}, file.size()}) {
    storage::NetFileReader reader(kSignature);
    for (std::size_t at = 0; at < file.size(); at += piece)
      if (!reader.take(bytesOf(file.substr(at, piece)))) break;
    EXPECT_EQ(reader.lines(), linesOf(file)) << piece;
    EXPECT_EQ(reader.lines().size(), 127u) << piece;
  }
  // Each CR LF is one line end, also when a piece ends between them; the LF
  // of the last line is not needed.
  EXPECT_EQ(bytesTaken(file), numberedFile().size() - 1);
  // A first line that cannot be the signature is the end.
  EXPECT_EQ(bytesTaken("X" + std::string(100000, '\0')), 1u);
  EXPECT_EQ(bytesTaken("K.DRAMUSOK" + std::string(100000, '\0')), 10u);
  EXPECT_EQ(bytesTaken("K.DRAM\r\n" + std::string(100000, '\0')), 7u);
  EXPECT_EQ(bytesTaken("K.DRAMUSO,x" + std::string(100000, 'x')), 100011u) << "a line end may still follow";
  // The last line's number ends at a character that does not fit, its text
  // at the length kept: the rest of that line does not count.
  const std::string lastOpen = numberedFile().substr(0, numberedFile().size() - 7) + " 7";
  EXPECT_EQ(bytesTaken(lastOpen + std::string(100000, '\0')), lastOpen.size() + storage::kNetTextLimit - 1);
  EXPECT_EQ(bytesTaken(lastOpen + "," + std::string(100000, '\0')), lastOpen.size() + 1);
  EXPECT_EQ(linesOf(lastOpen + std::string(100000, '\0')).back().number, "7e0");
}

// A line of any length reads as the whole line does: many leading blanks or
// zeros, a fraction or an exponent of thousands of digits; exactly, also
// where only a digit far down decides which double it is.
TEST(NetFileRead, LongLinesReadAsTheirWholeText) {
  const std::string blanks(5000, ' '), zeros(5000, '0'), nines(5000, '9');
  // 1 + 2^-53 exactly: halfway between 1 and the next double up.
  const std::string halfway = "1.00000000000000011102230246251565404236316680908203125";
  struct Case {
    std::string line;
    std::optional<double> value;
  };
  const std::vector<Case> cases = {
      {blanks + "146", 146},
      {"-" + zeros + "146.25", -146.25},
      {" ." + zeros + "25E+5001", 2.5},
      {" " + halfway, 1.0},  // ties go to the even double
      {" " + halfway + zeros, 1.0},
      {" " + halfway + zeros + "1", std::nextafter(1.0, 2.0)},
      {"-" + halfway + zeros + "1E" + zeros, -std::nextafter(1.0, 2.0)},
      {" 1" + std::string(300, '0'), 1e300},
      {" 1" + zeros + "E-4990", 1e10},
      {" 1" + zeros, std::nullopt},
      {" " + std::string(5000, '3') + "E-4999", 10.0 / 3.0},
      {" 7.5E" + zeros + "1", 75},
      {" 7.5E+" + nines, std::nullopt},
      {" 7.5E-" + nines, 0},
      {" ." + zeros + "1E" + nines, std::nullopt},
      {" ." + zeros, 0},
      {" 12" + std::string(5000, 'x') + "3", 12},
      {blanks + "-" + blanks + "5", 0},
  };
  for (const Case& c : cases) {
    const std::optional<double> v = netNumberValue(c.line);
    ASSERT_EQ(v.has_value(), c.value.has_value()) << c.line.substr(0, 80);
    if (v) {
      EXPECT_EQ(*v, *c.value) << c.line.substr(0, 80);
    }
  }
  EXPECT_TRUE(std::signbit(*netNumberValue("-." + zeros + "E5")));
  EXPECT_EQ(netTextValue(blanks + "C"), "C");
  EXPECT_EQ(netTextValue(blanks + "I," + std::string(5000, 'x')), "I");
  EXPECT_EQ(netTextValue(blanks + "-NaN" + blanks), "-NaN" + std::string(storage::kNetTextLimit - 4, ' '));

  // Fed in pieces, as a line among others, ended by CR LF, by LF or by the
  // end of the file.
  for (const Case& c : cases) {
    for (const std::string end : {"\r\n", "\n", ""}) {
      const std::string file = "K.DRAMUSO" + std::string(end.empty() ? "\r\n" : end) + c.line + end;
      for (const std::size_t piece : {std::size_t{1}, std::size_t{4096}, std::size_t{65536}}) {
        storage::NetFileReader reader(kSignature);
        for (std::size_t at = 0; at < file.size(); at += piece) reader.take(bytesOf(file.substr(at, piece)));
        ASSERT_EQ(reader.lines().size(), 2u);
        EXPECT_EQ(reader.lines()[1], storage::netLineOf(c.line)) << c.line.substr(0, 80) << " in pieces of " << piece;
      }
    }
  }
}

// Every field comes back as its value rounded to 16 significant digits.
TEST(NetFileRead, RoundTripKeepsSixteenDigits) {
  model::Network net;
  calculator::CalculatorState calc;
  double v = 0.1;
  for (double& cell : net.elemTable.cells()) cell = (v *= -1.37);
  for (double& cell : net.auxTable.cells()) cell = (v *= -0.71);
  net.f0 = 145.123456789012345;
  net.z0 = 1.0 / 3;
  net.elementCount = 5;
  net.startMode = 3;
  net.startReal = 1e-300;
  net.startReact = -2.5e300;
  net.startMag = std::nextafter(1.0, 2.0);
  net.startReactUnit = "L";
  net.startForm = "I";
  net.nodeTable(0, model::kGammaRe) = -0.31004366812227074;
  net.nodeTable(0, model::kDrawnFlag) = 1;
  calc.firstTermB = 123456789.123456789;
  calc.calcOperator = "*";

  model::Network back;
  calculator::CalculatorState calcBack;
  readNetFields(linesOf(encodeNetFile(net, calc, "K.DRAMUSO")), back, calcBack);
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
  for (const Case& c : std::vector<Case>{{"1e9", 8}, {"-5", 0}, {"2.7", 2}, {"junk", 0}, {"8", 8}}) {
    model::Network net;
    calculator::CalculatorState calc;
    net.elemTable(1, model::kMainValue) = 42;
    net.startMag = 0.25;
    net.z0 = 75;
    const std::string file = std::string("K.DRAMUSO\n 145\n1E+999\n") + c.countLine + "\n\n\n\n\nX\n\n\n NaN \n";
    readNetFields(linesOf(file), net, calc);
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
    const std::string im = std::string(re) == " .5 " ? " NaN " : " .25 ";
    readNetFields(linesOf(file + re + "\n" + im + "\n 1 \n"), net, calc);
    EXPECT_TRUE(std::isnan(net.nodeTable(0, model::kGammaRe))) << re;
    EXPECT_TRUE(std::isnan(net.nodeTable(0, model::kGammaIm))) << re;
    EXPECT_EQ(net.nodeTable(0, model::kDrawnFlag), 1) << re;
  }
  for (const char* flag : {"7", "1.5", "-1", "0"}) {
    model::Network net;
    calculator::CalculatorState calc;
    std::string file = "K.DRAMUSO\n";
    for (int line = 2; line < 19; ++line) file += "0\n";
    readNetFields(linesOf(file + flag + "\n"), net, calc);
    EXPECT_EQ(net.nodeTable(0, model::kDrawnFlag), 0) << flag;
  }
}

}  // namespace
