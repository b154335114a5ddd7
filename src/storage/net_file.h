// The net file: the whole working state (network, start impedance, f0, z0,
// the start marker and the calculator's registers) as 127 text lines, one
// value a line, each ended by CR LF. Encoding and reading are pure: bytes in
// or out, no screen and no host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "state/calculator_state.h"
#include "state/network.h"
#include "ui/numeric_reader.h"

namespace storage {

inline constexpr int kNetFileLines = 127;

// The 127 lines: the signature, then every field in file order (f0, z0,
// elementCount, startMode, evalFirst, evalLast, readoutAtElement,
// startReactUnit, startReact, startReal, startMag, startPhase, startForm,
// startReactShown, startRealShown, node 0's gammaRe, gammaIm and drawnFlag,
// the start marker's arcTable(0, 0) and (1, 0), the calculator's first term
// (two fields), second term (two fields), the modes of the second and the
// first term and the operator, then auxTable rows 0..10 (3 columns each) and
// elemTable rows 0..10 (6 columns each)). A number line is the free-form
// number (" 20 ", " .5 ", " 5E-002 ", "-1.234E-003 "), a text line the text
// as it is.
std::vector<uint8_t> encodeNetFile(const model::Network& net, const calculator::CalculatorState& calc,
                                   const std::string& signature);

// One line of a net file as reading uses it, in a few hundred bytes however
// long the line is: its text value (the line after its leading blanks, up to
// a comma if there is one, at most kNetTextLimit characters; no text the
// program writes is longer than the signature) and its number value (see
// netNumberValue) as a short number text for strtod, "" when the line has no
// digit where a number starts.
inline constexpr std::size_t kNetTextLimit = 32;
struct NetLine {
  std::string text;
  std::string number;
  bool operator==(const NetLine&) const = default;
};

// Works out a NetLine byte by byte; the number is the numeric reading with
// "+" signs, kept short (ui::NumericReader).
class NetLineReader {
 public:
  void take(char c);
  NetLine line() const;
  // Whether no further byte of the line can change line().
  bool settled() const;
  // Whether the line's text value may still turn out to be `text`.
  bool mayBe(const std::string& text) const;

 private:
  bool textStarted_ = false, textEnded_ = false;
  std::string text_;
  ui::NumericReader number_{true};
};

// Reads a net file piece by piece, in memory that does not grow with the
// file. A line ends at CR LF, at LF or at a lone CR; a byte 26 ends the
// file; text after the last line end is a line of its own. Reading stops as
// soon as nothing further in the file can change what it gives: once line
// kNetFileLines has ended or its values are settled, or once the first line
// cannot be the signature.
class NetFileReader {
 public:
  explicit NetFileReader(std::string signature) : signature_(std::move(signature)) {}
  // Takes the next piece of the file; false once nothing more is needed.
  bool take(const std::vector<uint8_t>& piece);
  // The lines read so far, at most kNetFileLines, the first one included.
  std::vector<NetLine> lines() const;
  // Whether the first line is the signature (of at most kNetTextLimit characters).
  bool hasSignature() const;

 private:
  void endLine();

  std::string signature_;
  std::vector<NetLine> lines_;
  NetLineReader line_;
  bool lineOpen_ = false, afterCr_ = false, done_ = false;
};

// The lines of a whole file in memory (tests, the fuzzer).
std::vector<NetLine> netFileLines(const std::vector<uint8_t>& bytes, const std::string& signature);

// The values of one line of text (without its line end).
NetLine netLineOf(const std::string& line);
inline std::string netTextValue(const std::string& line) { return netLineOf(line).text; }

// A number value: leading blanks skipped, then an optional sign ("+" or
// "-"), digits with at most one ".", and an optional exponent ("E" or "e",
// an optional sign, digits); reading stops at the first character that does
// not fit, so junk after a number is ignored. A line with no digit reads as
// 0. A number too large for a double has no value (nothing is stored).
std::optional<double> netNumberValue(const NetLine& line);
inline std::optional<double> netNumberValue(const std::string& line) { return netNumberValue(netLineOf(line)); }

// Reads lines 2..127 of a file into their fields, in file order. A line the file does
// not have leaves its field as it was, and so does a number that has no
// finite value, except that the start's reflection coefficient (lines 17
// and 18) is undefined (NaN) when either line holds "NaN" or "INF", the text
// a save writes for an undefined start. Then the values are kept inside what the tables hold:
// elementCount becomes a whole number 0..8 (rounded down), and the start's
// drawn flag is 1 only when the file says exactly 1 (else 0). Kinds and
// connections are stored as read; an element the program does not know
// draws nothing.
void readNetFields(const std::vector<NetLine>& lines, model::Network& net, calculator::CalculatorState& calc);

}  // namespace storage
