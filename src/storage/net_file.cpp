// Encoding and reading the net file: one list of the fields in file order,
// walked by both directions.
#include "storage/net_file.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSign(char c) { return c == '-' || c == '+'; }

// An exponent this far out makes any mantissa of the short number text 0 or
// too large for a long double; larger ones are written as this.
constexpr int64_t kExponentOut = 100000;
// Where a read exponent stops growing: far beyond kExponentOut plus the
// digits of any file, and far from the end of int64_t.
constexpr int64_t kExponentCeiling = 1'000'000'000'000'000;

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
  takeNumber(c);
}

// The numeric reading of the entry field with "+" signs, one character at a
// time, keeping only what decides the value.
void NetLineReader::takeNumber(char c) {
  switch (number_) {
    case Number::Blanks:
      if (c == ' ') return;
      number_ = Number::Mantissa;
      if (isSign(c)) {
        sign_ = c;
        return;
      }
      [[fallthrough]];
    case Number::Mantissa:
      if (isDigit(c)) {
        anyDigit_ = true;
        if (digits_.empty() && c == '0') {
          if (point_) --scale_;
        } else if (digits_.size() < kNetNumberDigits) {
          digits_ += c;
          if (point_) --scale_;
        } else {
          if (!point_) ++scale_;
          if (c != '0') laterDigit_ = true;
        }
      } else if (c == '.' && !point_) {
        point_ = true;
      } else if ((c == 'E' || c == 'e') && anyDigit_) {
        number_ = Number::ExponentSign;
      } else {
        number_ = Number::Ended;
      }
      return;
    case Number::ExponentSign:
      if (isSign(c)) {
        exponentNegative_ = c == '-';
        number_ = Number::ExponentFirstDigit;
        return;
      }
      [[fallthrough]];
    case Number::ExponentFirstDigit:
    case Number::ExponentDigits:
      if (isDigit(c)) {
        exponentRead_ = true;
        exponent_ = std::min(exponent_ * 10 + (c - '0'), kExponentCeiling);
        number_ = Number::ExponentDigits;
      } else {
        number_ = Number::Ended;
      }
      return;
    case Number::Ended:
      return;
  }
}

std::string NetLineReader::numberText() const {
  if (!anyDigit_) return "";
  std::string out;
  if (sign_ != 0) out += sign_;
  if (digits_.empty()) return out + "0";
  out += digits_;
  int64_t scale = scale_;
  if (laterDigit_) {
    out += '1';
    --scale;
  }
  if (exponentRead_) scale += exponentNegative_ ? -exponent_ : exponent_;
  return out + "e" + std::to_string(std::clamp(scale, -kExponentOut, kExponentOut));
}

NetLine NetLineReader::line() const { return {text_, numberText()}; }

bool NetLineReader::settled() const {
  return (textEnded_ || text_.size() >= kNetTextLimit) && number_ == Number::Ended;
}

bool NetLineReader::mayBe(const std::string& text) const {
  if (textEnded_) return text_ == text;
  return text_.size() <= text.size() && text.compare(0, text_.size(), text_) == 0;
}

bool NetFileReader::take(const std::vector<uint8_t>& piece) {
  for (const uint8_t b : piece) {
    if (done_) break;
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
