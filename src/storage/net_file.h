// The net file: the whole working state (network, start impedance, f0, z0,
// the start marker and the calculator's registers) as 127 text lines, one
// value a line, each ended by CR LF. Encoding and reading are pure: bytes in
// or out, no screen and no host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calculator/calculator_state.h"
#include "model/network.h"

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

// The first `maxLines` lines of a file. A line ends at CR LF, at LF or at a
// lone CR; a byte 26 ends the file; text after the last line end is a line
// of its own. Reading stops after `maxLines` lines, so a file of any size
// costs one pass over those lines only.
std::vector<std::string> netFileLines(const std::vector<uint8_t>& bytes, int maxLines = kNetFileLines);

// Gathers the part of a net file that reading can use, piece by piece as the
// file is read, so that a file of any size costs little memory: everything
// up to the end of line kNetFileLines (or a byte 26), with each line cut to
// kNetLineLimit bytes (no value the program writes comes near that).
inline constexpr std::size_t kNetLineLimit = 4096;
class NetFileGatherer {
 public:
  // Takes the next piece of the file; false once nothing more is needed.
  bool take(const std::vector<uint8_t>& piece);
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  int lineEnds_ = 0;
  std::size_t lineLength_ = 0;
  bool afterCr_ = false;
  bool done_ = false;
};

// A text value: the line after its leading blanks, up to a comma if there is
// one, and at most kNetTextLimit characters (no text the program writes is
// longer than the signature).
inline constexpr std::size_t kNetTextLimit = 32;
std::string netTextValue(const std::string& line);

// A number value: leading blanks skipped, then an optional sign ("+" or
// "-"), digits with at most one ".", and an optional exponent ("E" or "e",
// an optional sign, digits); reading stops at the first character that does
// not fit, so junk after a number is ignored. A line with no digit reads as
// 0. A number too large for a double has no value (nothing is stored).
std::optional<double> netNumberValue(const std::string& line);

// Whether the file's first line is the signature.
bool hasNetSignature(const std::vector<uint8_t>& bytes, const std::string& signature);

// Reads lines 2..127 into their fields, in file order. A line the file does
// not have leaves its field as it was, and so does a number that has no
// finite value, except that the start's reflection coefficient (lines 17
// and 18) is undefined (NaN) when either line holds "NaN" or "INF", the text
// a save writes for an undefined start. Then the values are kept inside what the tables hold:
// elementCount becomes a whole number 0..8 (rounded down), and the start's
// drawn flag is 1 only when the file says exactly 1 (else 0). Kinds and
// connections are stored as read; an element the program does not know
// draws nothing.
void readNetFields(const std::vector<uint8_t>& bytes, model::Network& net, calculator::CalculatorState& calc);

}  // namespace storage
