// Reading Touchstone files in one pass over their lines: each line is cut at
// its comment and split into words without copying; the words of the
// network data fill one frequency point at a time, which is turned into S11
// as soon as it is whole. The work is linear in the file's size, the memory
// that of the points kept.
#include "rf/touchstone.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace rf {
namespace {

constexpr double kPi = 3.14159265358979323846;
// A frequency point holds at most the frequency and four complex values.
constexpr int kMaxPointValues = 9;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char lowered(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool sameWord(std::string_view word, std::string_view lowerCase) {
  if (word.size() != lowerCase.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (lowered(word[i]) != lowerCase[i]) return false;
  return true;
}

// The words of a line, one at a time, as views into the file's bytes.
class Words {
 public:
  explicit Words(std::string_view text) : rest_(text) {}
  bool next(std::string_view& word) {
    std::size_t i = 0;
    while (i < rest_.size() && isBlank(rest_[i])) ++i;
    if (i == rest_.size()) return false;
    std::size_t j = i;
    while (j < rest_.size() && !isBlank(rest_[j])) ++j;
    word = rest_.substr(i, j - i);
    rest_.remove_prefix(j);
    return true;
  }
  std::size_t countLeft() const {
    Words copy = *this;
    std::string_view word;
    std::size_t n = 0;
    while (copy.next(word)) ++n;
    return n;
  }

 private:
  std::string_view rest_;
};

// A decimal number as Touchstone writes it: sign, digits with at most one
// point (at least one digit), and an optional exponent.
bool isDecimalNumber(std::string_view w) {
  std::size_t i = 0, digits = 0;
  if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
  while (i < w.size() && isDigit(w[i])) ++i, ++digits;
  if (i < w.size() && w[i] == '.') {
    ++i;
    while (i < w.size() && isDigit(w[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
    ++i;
    if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < w.size() && isDigit(w[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == w.size();
}

// The ways tools write a value that is not finite ("inf", "NaN", "-1.#INF").
bool namesNonFinite(std::string_view w) {
  if (!w.empty() && (w.front() == '+' || w.front() == '-')) w.remove_prefix(1);
  return sameWord(w, "inf") || sameWord(w, "infinity") || sameWord(w, "nan") ||
         (w.size() > 2 && w.substr(0, 2) == "1." && w[2] == '#');
}

enum class NumberKind { Number, NotNumber, NotFinite };

// Numbers go through strtod, which reads with the C library's current
// locale. The program never sets a locale, so the "C" locale and its '.' are
// in force; the copy handed to strtod still gets the locale's own decimal
// point in place of '.', so that a locale set by a host embedding the
// program cannot change a value.
class NumberReader {
 public:
  NumberReader() {
    const char* point = std::localeconv()->decimal_point;
    point_ = (point && *point) ? point : ".";
  }
  NumberKind read(std::string_view word, double& value) {
    if (!isDecimalNumber(word)) return namesNonFinite(word) ? NumberKind::NotFinite : NumberKind::NotNumber;
    copy_.clear();
    for (const char c : word) {
      if (c == '.')
        copy_ += point_;
      else
        copy_ += c;
    }
    char* end = nullptr;
    value = std::strtod(copy_.c_str(), &end);
    if (end != copy_.c_str() + copy_.size()) return NumberKind::NotNumber;
    return std::isfinite(value) ? NumberKind::Number : NumberKind::NotFinite;
  }

 private:
  std::string point_;
  std::string copy_;
};

// A whole number of at most nine digits (a count), or -1.
long wholeNumber(std::string_view w) {
  if (w.empty() || w.size() > 9) return -1;
  long n = 0;
  for (const char c : w) {
    if (!isDigit(c)) return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

enum class Parameter { S, Y, Z };
enum class Format { DB, MA, RI };
enum class MatrixFormat { Full, Lower, Upper };

class Reader {
 public:
  explicit Reader(int portsFromName) : portsFromName_(portsFromName) {}

  TouchstoneRead read(const std::vector<uint8_t>& bytes) {
    if (bytes.size() > kTouchstoneMaxBytes) return refused(TouchstoneError::TooLarge, 0);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t newline = text.find('\n', start);
      const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
      std::string_view line = text.substr(start, end - start);
      start = end + 1;
      ++lineNumber;
      const std::size_t comment = line.find('!');
      if (comment != std::string_view::npos) line = line.substr(0, comment);
      line = trimmed(line);
      if (line.empty()) continue;
      if (!readLine(line, lineNumber)) return refused(error_, errorLine_);
      lastContentLine_ = lineNumber;
    }
    if (!finish()) return refused(error_, errorLine_);
    TouchstoneRead result;
    data_.ports = ports_;
    data_.referenceOhms = references_[0];
    result.data = std::move(data_);
    return result;
  }

 private:
  static TouchstoneRead refused(TouchstoneError error, std::size_t line) {
    TouchstoneRead result;
    result.error = error;
    result.line = line;
    return result;
  }
  bool fail(TouchstoneError error, std::size_t line) {
    error_ = error;
    errorLine_ = line;
    return false;
  }

  bool readLine(std::string_view line, std::size_t lineNumber) {
    const bool first = !seenContent_;
    seenContent_ = true;
    if (afterEnd_) return true;
    if (inInformation_) {
      if (line.front() == '[' && keywordName(line) == "end information") inInformation_ = false;
      return true;
    }
    if (pendingReferences_ && line.front() != '[' && line.front() != '#') return readReferences(line, lineNumber);
    if (pendingReferences_) return fail(TouchstoneError::BadReference, lineNumber);
    if (line.front() == '[') return readKeyword(line, lineNumber, first);
    if (line.front() == '#') return readOptionLine(line.substr(1), lineNumber);
    return readData(line, lineNumber);
  }

  // A keyword's name in lower case with single blanks ("number of ports"),
  // "" when the line has no closing bracket.
  static std::string keywordName(std::string_view line) {
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return "";
    std::string name;
    Words words(line.substr(1, close - 1));
    std::string_view word;
    while (words.next(word)) {
      if (!name.empty()) name += ' ';
      for (const char c : word) name += lowered(c);
    }
    return name;
  }

  bool readKeyword(std::string_view line, std::size_t lineNumber, bool first) {
    const std::string name = keywordName(line);
    if (name.empty()) return fail(TouchstoneError::NotTouchstone, lineNumber);
    Words arguments(line.substr(line.find(']') + 1));
    std::string_view value;
    const bool hasValue = arguments.next(value);
    if (!version2_) {
      // Only version 2.0 has keywords, and its first line says so.
      if (!first || name != "version") return fail(TouchstoneError::NotTouchstone, lineNumber);
      if (!hasValue || (value != "2.0" && value != "2.1")) return fail(TouchstoneError::BadKeyword, lineNumber);
      version2_ = true;
      return true;
    }
    // What fixes the layout of a point cannot change once the data began.
    const bool layout = name == "number of ports" || name == "number of frequencies" || name == "matrix format" ||
                        name == "reference";
    if (layout && started_) return fail(TouchstoneError::BadKeyword, lineNumber);
    if (name == "number of ports") {
      const long n = hasValue ? wholeNumber(value) : -1;
      if (n < 0) return fail(TouchstoneError::BadKeyword, lineNumber);
      if (n != 1 && n != 2) return fail(TouchstoneError::PortCount, lineNumber);
      ports_ = static_cast<int>(n);
    } else if (name == "number of frequencies") {
      if (!hasValue || !std::all_of(value.begin(), value.end(), isDigit))
        return fail(TouchstoneError::BadKeyword, lineNumber);
      const long n = wholeNumber(value);  // -1 for more than nine digits
      if (n < 0 || static_cast<std::size_t>(n) > kTouchstoneMaxPoints)
        return fail(TouchstoneError::TooManyPoints, lineNumber);
      if (n == 0) return fail(TouchstoneError::BadKeyword, lineNumber);
      declaredPoints_ = static_cast<std::size_t>(n);
    } else if (name == "two-port data order") {
      // Both orders give the same S11 (its only other term is S12 S21).
      if (!hasValue || (value != "12_21" && value != "21_12")) return fail(TouchstoneError::BadKeyword, lineNumber);
    } else if (name == "matrix format") {
      if (hasValue && sameWord(value, "full"))
        matrixFormat_ = MatrixFormat::Full;
      else if (hasValue && sameWord(value, "lower"))
        matrixFormat_ = MatrixFormat::Lower;
      else if (hasValue && sameWord(value, "upper"))
        matrixFormat_ = MatrixFormat::Upper;
      else
        return fail(TouchstoneError::BadKeyword, lineNumber);
    } else if (name == "reference") {
      if (ports_ == 0) return fail(TouchstoneError::MissingKeyword, lineNumber);
      referenceCount_ = 0;
      pendingReferences_ = true;
      return readReferences(line.substr(line.find(']') + 1), lineNumber);
    } else if (name == "mixed-mode order") {
      return fail(TouchstoneError::UnsupportedParameter, lineNumber);
    } else if (name == "network data") {
      if (ports_ == 0 || declaredPoints_ == 0) return fail(TouchstoneError::MissingKeyword, lineNumber);
      inNetworkData_ = true;
      sawNetworkData_ = true;
    } else if (name == "noise data") {
      inNetworkData_ = false;
      inNoiseData_ = true;
    } else if (name == "begin information") {
      inInformation_ = true;
    } else if (name == "end") {
      afterEnd_ = true;
    }
    // Any other keyword ([Number of Noise Frequencies], later versions' own)
    // says nothing about the reflection at port 1.
    return true;
  }

  // Reference resistances after [Reference], on its line and the next ones
  // until there is one per port.
  bool readReferences(std::string_view text, std::size_t lineNumber) {
    Words words(text);
    std::string_view word;
    while (words.next(word)) {
      double r = 0;
      if (referenceCount_ == ports_ || numbers_.read(word, r) != NumberKind::Number || !(r > 0))
        return fail(TouchstoneError::BadReference, lineNumber);
      references_[referenceCount_++] = r;
    }
    pendingReferences_ = referenceCount_ < ports_;
    if (!pendingReferences_) referencesGiven_ = true;
    return true;
  }

  bool readOptionLine(std::string_view text, std::size_t lineNumber) {
    // Only the first option line counts, and only before the data.
    if (seenOptions_) return true;
    seenOptions_ = true;
    Words words(text);
    std::string_view word;
    while (words.next(word)) {
      if (sameWord(word, "hz"))
        unitHz_ = 1;
      else if (sameWord(word, "khz"))
        unitHz_ = 1e3;
      else if (sameWord(word, "mhz"))
        unitHz_ = 1e6;
      else if (sameWord(word, "ghz"))
        unitHz_ = 1e9;
      else if (sameWord(word, "s"))
        parameter_ = Parameter::S;
      else if (sameWord(word, "y"))
        parameter_ = Parameter::Y;
      else if (sameWord(word, "z"))
        parameter_ = Parameter::Z;
      else if (sameWord(word, "g") || sameWord(word, "h"))
        return fail(TouchstoneError::UnsupportedParameter, lineNumber);
      else if (sameWord(word, "db"))
        format_ = Format::DB;
      else if (sameWord(word, "ma"))
        format_ = Format::MA;
      else if (sameWord(word, "ri"))
        format_ = Format::RI;
      else if (sameWord(word, "r")) {
        std::string_view value;
        double r = 0;
        if (!words.next(value) || numbers_.read(value, r) != NumberKind::Number || !(r > 0))
          return fail(TouchstoneError::BadReference, lineNumber);
        optionResistance_ = r;
      } else
        return fail(TouchstoneError::BadOptionLine, lineNumber);
    }
    return true;
  }

  // Fixes what the data are once the first data line is there.
  bool startData(const Words& words, std::size_t lineNumber) {
    started_ = true;
    seenOptions_ = true;
    if (!version2_) {
      ports_ = portsFromName_;
      if (ports_ == 0) {
        const std::size_t n = words.countLeft();
        ports_ = n == 3 ? 1 : n == 9 ? 2 : -1;
        if (ports_ < 0) return fail(TouchstoneError::PortCount, lineNumber);
      }
      if (ports_ != 1 && ports_ != 2) return fail(TouchstoneError::PortCount, 0);
    }
    if (!referencesGiven_) references_[0] = references_[1] = optionResistance_;
    const int pairs = ports_ == 1 ? 1 : matrixFormat_ == MatrixFormat::Full ? 4 : 3;
    valuesPerPoint_ = 1 + 2 * pairs;
    return true;
  }

  bool readData(std::string_view line, std::size_t lineNumber) {
    if (inNoiseData_) return version2_ ? true : readNoiseLine(line, lineNumber);
    if (version2_ && !inNetworkData_) return fail(TouchstoneError::MissingKeyword, lineNumber);
    Words words(line);
    if (!started_ && !startData(words, lineNumber)) return false;
    std::string_view word;
    bool firstWord = true;
    while (words.next(word)) {
      double value = 0;
      const NumberKind kind = numbers_.read(word, value);
      if (kind == NumberKind::NotNumber) return fail(TouchstoneError::NotTouchstone, lineNumber);
      if (kind == NumberKind::NotFinite) return fail(TouchstoneError::NotFinite, lineNumber);
      // A version 1.1 two-port file may end with noise data, which start
      // with a line whose frequency is not above the last one.
      if (!version2_ && ports_ == 2 && valueCount_ == 0 && firstWord && !data_.frequenciesHz.empty() &&
          value * unitHz_ <= data_.frequenciesHz.back()) {
        inNoiseData_ = true;
        return readNoiseLine(line, lineNumber);
      }
      firstWord = false;
      point_[valueCount_++] = value;
      if (valueCount_ == valuesPerPoint_) {
        valueCount_ = 0;
        if (!keepPoint(lineNumber)) return false;
      }
    }
    lastDataLine_ = lineNumber;
    return true;
  }

  // A noise line holds a frequency and four numbers; a line of any other
  // length there is network data whose frequency went down.
  bool readNoiseLine(std::string_view line, std::size_t lineNumber) {
    Words words(line);
    if (words.countLeft() != 5) return fail(TouchstoneError::FrequenciesNotIncreasing, lineNumber);
    std::string_view word;
    while (words.next(word)) {
      double value = 0;
      const NumberKind kind = numbers_.read(word, value);
      if (kind == NumberKind::NotNumber) return fail(TouchstoneError::NotTouchstone, lineNumber);
      if (kind == NumberKind::NotFinite) return fail(TouchstoneError::NotFinite, lineNumber);
    }
    return true;
  }

  std::complex<double> pairValue(int pair) const {
    const double a = point_[1 + 2 * pair], b = point_[2 + 2 * pair];
    if (format_ == Format::RI) return {a, b};
    const double magnitude = format_ == Format::MA ? a : std::pow(10.0, a / 20);
    const double angle = b * (kPi / 180);
    return {magnitude * std::cos(angle), magnitude * std::sin(angle)};
  }

  // S11 of the point: S as it is; Z and Y (normalised to the reference in
  // version 1.1, in ohms and siemens in 2.0) through the network's matrix
  // terminated in the references, S11 = ((z11 - 1)(1 + z22) - z12 z21) /
  // ((z11 + 1)(1 + z22) - z12 z21) in impedances normalised per port (and
  // its dual in admittances), which for one port is (z - 1) / (z + 1).
  std::complex<double> s11() const {
    const std::complex<double> v11 = pairValue(0);
    if (parameter_ == Parameter::S) return v11;
    std::complex<double> v22 = 0, v12v21 = 0;
    if (ports_ == 2) {
      if (matrixFormat_ == MatrixFormat::Full) {
        v12v21 = pairValue(1) * pairValue(2);
        v22 = pairValue(3);
      } else {
        v12v21 = pairValue(1) * pairValue(1);
        v22 = pairValue(2);
      }
    }
    const double r1 = version2_ ? references_[0] : 1, r2 = version2_ ? references_[1] : 1;
    const std::complex<double> one = 1;
    if (parameter_ == Parameter::Z) {
      const std::complex<double> z11 = v11 / r1, z22 = v22 / r2, p = v12v21 / (r1 * r2);
      return ((z11 - one) * (one + z22) - p) / ((z11 + one) * (one + z22) - p);
    }
    const std::complex<double> y11 = v11 * r1, y22 = v22 * r2, p = v12v21 * (r1 * r2);
    return ((one - y11) * (one + y22) + p) / ((one + y11) * (one + y22) - p);
  }

  bool keepPoint(std::size_t lineNumber) {
    const std::size_t n = data_.frequenciesHz.size();
    if (n == kTouchstoneMaxPoints) return fail(TouchstoneError::TooManyPoints, lineNumber);
    if (version2_ && n == declaredPoints_) return fail(TouchstoneError::FrequencyCountMismatch, lineNumber);
    const double f = point_[0] * unitHz_;
    if (!std::isfinite(f)) return fail(TouchstoneError::NotFinite, lineNumber);
    if (f < 0) return fail(TouchstoneError::NegativeFrequency, lineNumber);
    if (n > 0 && !(f > data_.frequenciesHz.back()))
      return fail(TouchstoneError::FrequenciesNotIncreasing, lineNumber);
    const std::complex<double> s = s11();
    if (!std::isfinite(s.real()) || !std::isfinite(s.imag())) return fail(TouchstoneError::NotFinite, lineNumber);
    data_.frequenciesHz.push_back(f);
    data_.s11.push_back(s);
    return true;
  }

  bool finish() {
    if (pendingReferences_) return fail(TouchstoneError::BadReference, lastContentLine_);
    if (valueCount_ != 0) return fail(TouchstoneError::MissingValue, lastDataLine_);
    if (data_.frequenciesHz.empty()) {
      if (version2_ && !sawNetworkData_) return fail(TouchstoneError::MissingKeyword, 0);
      if (!version2_) return fail(TouchstoneError::Empty, 0);
    }
    if (version2_ && data_.frequenciesHz.size() != declaredPoints_)
      return fail(TouchstoneError::FrequencyCountMismatch, lastContentLine_);
    return true;
  }

  const int portsFromName_;
  NumberReader numbers_;
  TouchstoneError error_ = TouchstoneError::None;
  std::size_t errorLine_ = 0;
  std::size_t lastContentLine_ = 0, lastDataLine_ = 0;

  // What the option line and the keywords say (the defaults until they do).
  double unitHz_ = 1e9;
  Parameter parameter_ = Parameter::S;
  Format format_ = Format::MA;
  double optionResistance_ = 50;
  MatrixFormat matrixFormat_ = MatrixFormat::Full;
  int ports_ = 0;
  std::size_t declaredPoints_ = 0;
  double references_[2] = {50, 50};
  int referenceCount_ = 0;

  // Where the reading is.
  bool seenContent_ = false, version2_ = false, seenOptions_ = false, pendingReferences_ = false;
  bool referencesGiven_ = false, inInformation_ = false, inNetworkData_ = false, sawNetworkData_ = false;
  bool inNoiseData_ = false, afterEnd_ = false, started_ = false;

  // The point being read and the points kept.
  double point_[kMaxPointValues] = {};
  int valueCount_ = 0, valuesPerPoint_ = 3;
  TouchstoneData data_;
};

}  // namespace

const char* touchstoneErrorName(TouchstoneError error) {
  switch (error) {
    case TouchstoneError::None: return "none";
    case TouchstoneError::Empty: return "empty";
    case TouchstoneError::TooLarge: return "too large";
    case TouchstoneError::TooManyPoints: return "too many points";
    case TouchstoneError::NotTouchstone: return "not touchstone";
    case TouchstoneError::BadOptionLine: return "bad option line";
    case TouchstoneError::UnsupportedParameter: return "unsupported parameter";
    case TouchstoneError::PortCount: return "port count";
    case TouchstoneError::BadKeyword: return "bad keyword";
    case TouchstoneError::MissingKeyword: return "missing keyword";
    case TouchstoneError::BadReference: return "bad reference";
    case TouchstoneError::NotFinite: return "not finite";
    case TouchstoneError::NegativeFrequency: return "negative frequency";
    case TouchstoneError::FrequenciesNotIncreasing: return "frequencies not increasing";
    case TouchstoneError::MissingValue: return "missing value";
    case TouchstoneError::FrequencyCountMismatch: return "frequency count mismatch";
  }
  return "unknown";
}

int portsFromFileName(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return 0;
  const std::string_view ext = std::string_view(name).substr(dot + 1);
  if (ext.size() < 3 || ext.size() > 4 || lowered(ext.front()) != 's' || lowered(ext.back()) != 'p') return 0;
  const long n = wholeNumber(ext.substr(1, ext.size() - 2));
  return n > 0 ? static_cast<int>(n) : 0;
}

TouchstoneRead readTouchstone(const std::vector<uint8_t>& bytes, int portsFromName) {
  return Reader(portsFromName).read(bytes);
}

std::optional<std::complex<double>> reflectionAt(const TouchstoneData& data, double frequencyHz, double z0) {
  const std::vector<double>& f = data.frequenciesHz;
  if (f.empty() || data.s11.size() != f.size() || !std::isfinite(frequencyHz) || !std::isfinite(z0) || !(z0 > 0))
    return std::nullopt;
  if (frequencyHz < f.front() || frequencyHz > f.back()) return std::nullopt;
  // The first point above the frequency; the one before it is at or below.
  const std::size_t above = static_cast<std::size_t>(std::upper_bound(f.begin(), f.end(), frequencyHz) - f.begin());
  if (above == 0) return std::nullopt;
  const std::size_t below = above - 1;
  std::complex<double> g = data.s11[below];
  if (f[below] != frequencyHz) {
    if (above == f.size()) return std::nullopt;
    const double t = (frequencyHz - f[below]) / (f[above] - f[below]);
    g = {g.real() + t * (data.s11[above].real() - g.real()), g.imag() + t * (data.s11[above].imag() - g.imag())};
  }
  const double r = data.referenceOhms;
  if (!std::isfinite(r) || !(r > 0)) return std::nullopt;
  // Gamma' = (Z - z0) / (Z + z0) with Z = R (1 + G) / (1 - G), multiplied out
  // so that it stays finite at G = 1 (an open circuit stays one).
  const std::complex<double> referred = r == z0 ? g : ((r - z0) + (r + z0) * g) / ((r + z0) + (r - z0) * g);
  if (!std::isfinite(referred.real()) || !std::isfinite(referred.imag())) return std::nullopt;
  return referred;
}

}  // namespace rf
