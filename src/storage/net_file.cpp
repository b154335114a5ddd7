// Encoding and reading the net file: one list of the fields in file order,
// walked by both directions.
#include "storage/net_file.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "output/number_text.h"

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

// Whether a line holds the text a save writes for a number that is not
// finite ("NaN", "INF", "-INF").
bool isUndefinedText(const NetLine& line) {
  const std::string& t = line.text;
  const std::size_t i = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
  return t.compare(i, 3, "NaN") == 0 || t.compare(i, 3, "INF") == 0;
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

void NetLineReader::take(char c) {
  if (!textStarted_ && c != ' ') textStarted_ = true;
  if (textStarted_ && !textEnded_) {
    if (c == ',')
      textEnded_ = true;
    else if (text_.size() < kNetTextLimit)
      text_ += c;
  }
  number_.take(c);
}

NetLine NetLineReader::line() const { return {text_, number_.shortText()}; }

bool NetLineReader::settled() const {
  return (textEnded_ || text_.size() >= kNetTextLimit) && number_.ended();
}

bool NetLineReader::mayBe(const std::string& text) const {
  if (textEnded_) return text_ == text;
  return text_.size() <= text.size() && text.compare(0, text_.size(), text_) == 0;
}

namespace {

// The first line end or end-of-file mark in [from, to), or `to`: the rest of
// a settled line is passed over by the library's vectorised search, as a
// line may be gigabytes long.
const uint8_t* nextLineBreak(const uint8_t* from, const uint8_t* to) {
  for (const int mark : {int{'\n'}, int{'\r'}, int{kEndOfFileMark}})
    if (const void* found = std::memchr(from, mark, static_cast<std::size_t>(to - from)))
      to = static_cast<const uint8_t*>(found);
  return to;
}

}  // namespace

bool NetFileReader::take(const std::vector<uint8_t>& piece) {
  const uint8_t* const end = piece.data() + piece.size();
  for (const uint8_t* p = piece.data(); p < end && !done_; ++p) {
    if (lineOpen_ && line_.settled()) {
      p = nextLineBreak(p, end);
      if (p == end) break;
    }
    const uint8_t b = *p;
    const bool lfOfCrLf = afterCr_ && b == '\n';
    afterCr_ = b == '\r';
    if (lfOfCrLf) continue;
    if (b == kEndOfFileMark) {
      done_ = true;
    } else if (b == '\r' || b == '\n') {
      endLine();
    } else {
      line_.take(static_cast<char>(b));
      lineOpen_ = true;
      if (lines_.empty() ? !line_.mayBe(signature_) : lines_.size() + 1 == kNetFileLines && line_.settled())
        done_ = true;
    }
  }
  return !done_;
}

void NetFileReader::endLine() {
  lines_.push_back(line_.line());
  line_ = NetLineReader{};
  lineOpen_ = false;
  if (lines_.size() == kNetFileLines || !hasSignature()) done_ = true;
}

std::vector<NetLine> NetFileReader::lines() const {
  std::vector<NetLine> out = lines_;
  if (lineOpen_ && out.size() < kNetFileLines) out.push_back(line_.line());
  return out;
}

bool NetFileReader::hasSignature() const {
  if (!lines_.empty()) return lines_[0].text == signature_;
  return lineOpen_ && line_.line().text == signature_;
}

std::vector<NetLine> netFileLines(const std::vector<uint8_t>& bytes, const std::string& signature) {
  NetFileReader reader(signature);
  reader.take(bytes);
  return reader.lines();
}

NetLine netLineOf(const std::string& line) {
  NetLineReader reader;
  for (const char c : line) reader.take(c);
  return reader.line();
}

std::optional<double> netNumberValue(const NetLine& line) {
  const std::string& clean = line.number;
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

void readNetFields(const std::vector<NetLine>& lines, model::Network& net, calculator::CalculatorState& calc) {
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
        target = lines[next].text;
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
