// Reading the configuration file qzt.cfg: splitting it into fields, reading
// each value from its field, and correcting the values read.
#include "storage/config_file.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "model/keep_finite.h"
#include "state/app.h"

namespace storage {

namespace {

constexpr char kEndOfFileMark = 26;
constexpr double kDefaultLightSpeed = 299.792;
constexpr double kFewestArcPoints = 1, kMostArcPoints = 100;
constexpr int16_t kFastestRepeat = 0, kRepeatUntouched = 32;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The six values take the first six fields.
constexpr std::size_t kValues = 6;
// The file is read in pieces of this size, and only as far as the six
// fields reach; of each field only its first kFieldKept bytes are kept (no
// value needs more: a path prefix longer than that is not a path).
constexpr std::size_t kPiece = 65536;
constexpr std::size_t kFieldKept = 4096;

// The first six fields of the file, in order; nothing when there is no file.
// A line end or a comma ends a field; the text after the last line end is a
// field only when there is some (so a file ending in a line end has no empty
// field after it), while a comma is always followed by a field, empty or not.
class FieldSplitter {
 public:
  // False once the six fields are complete or the file has ended.
  bool take(const std::vector<uint8_t>& piece) {
    for (const uint8_t byte : piece) {
      const char c = static_cast<char>(byte);
      const bool lfAfterCr = afterCr_ && c == '\n';
      afterCr_ = false;
      if (lfAfterCr) continue;
      if (c == kEndOfFileMark) return finish();
      if (c == '\r' || c == '\n') {
        afterCr_ = c == '\r';
        endField(false);
      } else if (c == ',') {
        endField(true);
      } else {
        if (field_.size() < kFieldKept) field_ += c;
        fieldOpen_ = true;
      }
      if (fields_.size() == kValues) return false;
    }
    return true;
  }

  bool finish() {
    if (fieldOpen_ && fields_.size() < kValues) endField(false);
    fieldOpen_ = false;
    return false;
  }

  const std::vector<std::string>& fields() const { return fields_; }

 private:
  void endField(bool anotherFollows) {
    fields_.push_back(field_);
    field_.clear();
    fieldOpen_ = anotherFollows;
  }

  std::vector<std::string> fields_;
  std::string field_;
  bool fieldOpen_ = false;
  bool afterCr_ = false;
};

std::optional<std::vector<std::string>> readFields(platform::Host& host) {
  FieldSplitter splitter;
  for (std::uint64_t offset = 0;; offset += kPiece) {
    const std::optional<std::vector<uint8_t>> piece = host.readFilePart("qzt.cfg", offset, kPiece);
    if (!piece) {
      if (offset == 0) return std::nullopt;
      break;
    }
    if (!splitter.take(*piece)) return splitter.fields();
    if (piece->size() < kPiece) break;
  }
  splitter.finish();
  return splitter.fields();
}

std::size_t skipBlanks(const std::string& s, std::size_t i) {
  while (i < s.size() && isBlank(s[i])) ++i;
  return i;
}

std::size_t skipDigits(const std::string& s, std::size_t i) {
  while (i < s.size() && isDigit(s[i])) ++i;
  return i;
}

std::string textValue(const std::string& field) { return field.substr(skipBlanks(field, 0)); }

bool isBlankField(const std::string& field) { return skipBlanks(field, 0) == field.size(); }

// The decimal number at the front of a field, 0 when the field starts with
// none. Only plain decimal text counts: "inf", "nan" or hexadecimal forms
// that strtod would also take are words here and read as 0.
double numberValue(const std::string& field) {
  const std::size_t start = skipBlanks(field, 0);
  std::size_t i = start;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
  const std::size_t intEnd = skipDigits(field, i);
  std::size_t digits = intEnd - i;
  i = intEnd;
  if (i < field.size() && field[i] == '.') {
    const std::size_t fracEnd = skipDigits(field, i + 1);
    digits += fracEnd - (i + 1);
    i = fracEnd;
  }
  if (digits == 0) return 0;
  if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
    std::size_t e = i + 1;
    if (e < field.size() && (field[e] == '+' || field[e] == '-')) ++e;
    const std::size_t expEnd = skipDigits(field, e);
    if (expEnd > e) i = expEnd;
  }
  return std::strtod(field.substr(start, i - start).c_str(), nullptr);
}

// A blank field holds no number: its target keeps its default.
void storeNumber(const std::string& field, double& target) {
  if (!isBlankField(field)) model::keepFinite(target, numberValue(field));
}

// Rounded to a whole number, halves to even (the default rounding mode).
void storeWholeNumber(const std::string& field, int16_t& target) {
  if (isBlankField(field)) return;
  const double value = numberValue(field);
  if (!std::isfinite(value)) return;
  const double whole = std::nearbyint(value);
  if (whole < INT16_MIN || whole > INT16_MAX) return;
  target = static_cast<int16_t>(whole);
}

void readValues(App& app, const std::vector<std::string>& fields) {
  const auto has = [&fields](std::size_t index) { return index < fields.size(); };
  if (has(0)) storeNumber(fields[0], app.net.lightSpeed);
  if (has(1)) storeNumber(fields[1], app.net.arcPointsSetting);
  if (has(2)) app.shell.netPathPrefix = textValue(fields[2]);
  if (has(3)) app.shell.language = textValue(fields[3]);
  if (has(4)) storeWholeNumber(fields[4], app.shell.typematicAtStart);
  if (has(5)) storeWholeNumber(fields[5], app.shell.typematicAtQuit);
}

int16_t correctRepeatCode(int16_t code) {
  if (code < kFastestRepeat) return kFastestRepeat;
  if (code > kRepeatUntouched) return kRepeatUntouched;
  return code;
}

void correctValues(App& app) {
  double& arcPoints = app.net.arcPointsSetting;
  if (arcPoints < kFewestArcPoints) arcPoints = kFewestArcPoints;
  if (arcPoints > kMostArcPoints) arcPoints = kMostArcPoints;
  if (app.net.lightSpeed == 0) app.net.lightSpeed = kDefaultLightSpeed;
  app.shell.typematicAtStart = correctRepeatCode(app.shell.typematicAtStart);
  app.shell.typematicAtQuit = correctRepeatCode(app.shell.typematicAtQuit);
}

}  // namespace

void readConfiguration(App& app) {
  if (const auto fields = readFields(app.host)) readValues(app, *fields);
  correctValues(app);
}

}  // namespace storage
