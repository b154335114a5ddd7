// Encoding and reading the net file: one list of the fields in file order,
// walked by both directions.
#include "storage/net_file.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "output/number_text.h"
#include "shell/entry_field.h"

namespace storage {

namespace {

constexpr char kEndOfFileMark = 26;

// Calls `number(double&)` or `text(std::string&)` for lines 2..127 in file
// order, and `startGamma(double& re, double& im)` for lines 17 and 18, the
// start's reflection coefficient, which may be undefined. Net and Calc are
// the model types, const for encoding.
template <typename Net, typename Calc, typename Number, typename Text, typename StartGamma>
void forEachField(Net& net, Calc& calc, Number&& number, Text&& text, StartGamma&& startGamma) {
  number(net.f0);
  number(net.z0);
  number(net.elementCount);
  number(net.startMode);
  number(net.evalFirst);
  number(net.evalLast);
  number(net.readoutAtElement);
  text(net.startReactUnit);
  number(net.startReact);
  number(net.startReal);
  number(net.startMag);
  number(net.startPhase);
  text(net.startForm);
  number(net.startReactShown);
  number(net.startRealShown);
  startGamma(net.nodeTable(0, model::kGammaRe), net.nodeTable(0, model::kGammaIm));
  number(net.nodeTable(0, model::kDrawnFlag));
  number(net.arcTable(0, 0));
  number(net.arcTable(1, 0));
  number(calc.firstTermA);
  number(calc.firstTermB);
  number(calc.secondTermA);
  number(calc.secondTermB);
  number(calc.secondTermMode);
  number(calc.firstTermMode);
  text(calc.calcOperator);
  for (int k = 0; k < model::AuxTable::kRows; ++k)
    for (int c = 0; c < model::AuxTable::kCols; ++c) number(net.auxTable(k, c));
  for (int k = 0; k < model::ElemTable::kRows; ++k)
    for (int c = 0; c < model::ElemTable::kCols; ++c) number(net.elemTable(k, c));
}

void appendLine(std::vector<uint8_t>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
  out.push_back('\r');
  out.push_back('\n');
}

std::size_t skipBlanks(const std::string& s, std::size_t i) {
  while (i < s.size() && s[i] == ' ') ++i;
  return i;
}

// Whether a line holds the text a save writes for a number that is not
// finite ("NaN", "INF", "-INF").
bool isUndefinedText(const std::string& line) {
  std::size_t i = skipBlanks(line, 0);
  if (i < line.size() && (line[i] == '-' || line[i] == '+')) ++i;
  return line.compare(i, 3, "NaN") == 0 || line.compare(i, 3, "INF") == 0;
}

// The elements a count stands for: a whole number 0..8.
double elementsHeld(double count) {
  if (!(count > 0)) return 0;
  return count >= model::kMaxElements ? model::kMaxElements : std::floor(count);
}

}  // namespace

std::vector<uint8_t> encodeNetFile(const model::Network& net, const calculator::CalculatorState& calc,
                                   const std::string& signature) {
  std::vector<uint8_t> out;
  appendLine(out, signature);
  forEachField(
      net, calc, [&out](const double& v) { appendLine(out, output::freeFormNumber(v)); },
      [&out](const std::string& t) { appendLine(out, t); },
      [&out](const double& re, const double& im) {
        appendLine(out, output::freeFormNumber(re));
        appendLine(out, output::freeFormNumber(im));
      });
  return out;
}

bool NetFileGatherer::take(const std::vector<uint8_t>& piece) {
  for (const uint8_t b : piece) {
    if (done_) break;
    const bool lfOfCrLf = afterCr_ && b == '\n';
    afterCr_ = b == '\r';
    if (lfOfCrLf) {
      bytes_.push_back(b);
      continue;
    }
    if (b == kEndOfFileMark) {
      done_ = true;
      break;
    }
    if (b == '\r' || b == '\n') {
      bytes_.push_back(b);
      lineLength_ = 0;
      if (++lineEnds_ >= kNetFileLines) done_ = true;
    } else if (lineLength_ < kNetLineLimit) {
      bytes_.push_back(b);
      ++lineLength_;
    }
  }
  // A CR that ends the last needed line may still have its LF to come; the
  // line splitter does not need it.
  return !done_;
}

std::vector<std::string> netFileLines(const std::vector<uint8_t>& bytes, int maxLines) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (std::size_t i = 0; i < bytes.size() && static_cast<int>(lines.size()) < maxLines; ++i) {
    const char c = static_cast<char>(bytes[i]);
    if (c == kEndOfFileMark) break;
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      open = false;
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
      open = true;
    }
  }
  if (open && static_cast<int>(lines.size()) < maxLines) lines.push_back(line);
  return lines;
}

std::string netTextValue(const std::string& line) {
  const std::size_t start = skipBlanks(line, 0);
  const std::size_t comma = line.find(',', start);
  const std::size_t end = comma == std::string::npos ? line.size() : comma;
  return line.substr(start, std::min(end - start, kNetTextLimit));
}

std::optional<double> netNumberValue(const std::string& line) {
  const std::string clean = shell::numericText(line, true);
  if (clean.empty()) return 0.0;
  const double value = std::strtod(clean.c_str(), nullptr);
  if (std::isfinite(value)) return value;
  // The 16 digits a save writes for the largest doubles round up past the
  // double range ("1.797693134862316E+308"); such a text stands for the
  // largest double. Anything further out has no value.
  const long double wide = std::strtold(clean.c_str(), nullptr);
  constexpr long double kLargestWritten = 1.797693134862316e308L;
  if (std::isfinite(wide) && std::fabs(wide) <= kLargestWritten)
    return std::copysign(std::numeric_limits<double>::max(), value);
  return std::nullopt;
}

bool hasNetSignature(const std::vector<uint8_t>& bytes, const std::string& signature) {
  const std::vector<std::string> first = netFileLines(bytes, 1);
  return !first.empty() && netTextValue(first[0]) == signature;
}

void readNetFields(const std::vector<uint8_t>& bytes, model::Network& net, calculator::CalculatorState& calc) {
  const std::vector<std::string> lines = netFileLines(bytes);
  std::size_t next = 1;  // line 1 is the signature
  auto number = [&](double& target) {
    if (next >= lines.size()) return;
    if (const auto v = netNumberValue(lines[next])) target = *v;
    ++next;
  };
  forEachField(
      net, calc, number,
      [&](std::string& target) {
        if (next >= lines.size()) return;
        target = netTextValue(lines[next]);
        ++next;
      },
      [&](double& re, double& im) {
        // A start saved while it could not be worked out comes back
        // undefined as a whole, not as the chart centre a word would read as.
        const bool undefined = (next < lines.size() && isUndefinedText(lines[next])) ||
                               (next + 1 < lines.size() && isUndefinedText(lines[next + 1]));
        number(re);
        number(im);
        if (undefined) re = im = std::numeric_limits<double>::quiet_NaN();
      });
  net.elementCount = elementsHeld(net.elementCount);
  // The last element to evaluate is always the element count; one beyond it
  // would make an evaluation draw rows that hold no element of the chain.
  if (!(net.evalLast <= net.elementCount)) net.evalLast = net.elementCount;
  double& startDrawn = net.nodeTable(0, model::kDrawnFlag);
  startDrawn = startDrawn == 1 ? 1 : 0;
}

}  // namespace storage
