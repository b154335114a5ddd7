// Fuzz target: any double through the number text and the eight formats.
// The number text is at most 23 characters, each format fills exactly its
// width (a fixed format whose text does not fit shows "%" and the free
// form instead),
// the quick fields and display corrections are those worked out from the
// number text's digits, and the text read back by the net-file reader is the
// value to 16 digits: its text is the same text again.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "output/number_text.h"
#include "storage/net_file.h"

namespace {

constexpr output::Format kFormats[] = {output::Format::Readout,       output::Format::LongReadout,
                                       output::Format::Table,         output::Format::ShortExponent,
                                       output::Format::Decibel,       output::Format::Frequency,
                                       output::Format::Angle,         output::Format::LongAngle};

bool hasExponent(output::Format f) {
  return f != output::Format::Frequency && f != output::Format::Angle && f != output::Format::LongAngle;
}

void check(double x) {
  char bits[64];
  std::snprintf(bits, sizeof bits, "x = %.17g", x);
  const std::string text = output::numberText(x);
  if (text.size() > 23 || text.size() < 2) fuzzing::failIf({"number text \"" + text + "\" has a wrong length"}, bits);
  for (const output::Format f : kFormats) {
    const std::string field = output::formatNumber(f, x);
    const auto width = static_cast<size_t>(output::formatWidth(f));
    const bool overflow = !hasExponent(f) && !field.empty() && field[0] == '%';
    if (!overflow && field.size() != width)
      fuzzing::failIf({"field \"" + field + "\" is not " + std::to_string(width) + " wide"}, bits);
    const std::string freeForm = output::freeFormNumber(x);
    if (overflow && field != "%" + (freeForm[0] == ' ' ? freeForm.substr(1) : freeForm))
      fuzzing::failIf({"overflow field \"" + field + "\" is not the free form"}, bits);
    // The quick field (no text written) and the one from the number text's
    // digits are the same field, also when written into a buffer.
    const std::string slow = output::formatNumberFromText(f, x);
    if (field != slow) fuzzing::failIf({"quick field \"" + field + "\" differs from \"" + slow + "\""}, bits);
    char buffer[40];
    const size_t size = output::formatNumber(f, x, buffer, sizeof buffer);
    if (std::string(buffer, size) != slow.substr(0, sizeof buffer))
      fuzzing::failIf({"buffered field \"" + std::string(buffer, size) + "\" differs from \"" + slow + "\""}, bits);
  }
  // The display correction, quick and from the text, at every position the
  // number text has and one beyond it, with the factors the program uses.
  for (int position = 1; position <= 24; ++position)
    for (const double factor : {1.00002, 1.0002, 0.999}) {
      const double quick = output::correctForDisplay(x, position, factor);
      const double slow = output::correctForDisplayFromText(x, position, factor);
      if (!(quick == slow || (std::isnan(quick) && std::isnan(slow))))
        fuzzing::failIf({"correction at " + std::to_string(position) + " differs"}, bits);
    }
  // The largest doubles round up to 16 digits beyond the double range
  // (1.797693134862316E+308): their text cannot be read back.
  if (!(std::fabs(x) < 1.797693134862315e308)) return;
  const std::optional<double> back = storage::netNumberValue(output::freeFormNumber(x));
  if (!back) fuzzing::failIf({"\"" + text + "\" reads back as no number"}, bits);
  if (output::numberText(*back) != text)
    fuzzing::failIf({"\"" + text + "\" reads back as \"" + output::numberText(*back) + "\""}, bits);
  // Sixteen digits hold a double to within a part in 10^15 (not for the
  // smallest magnitudes, where doubles have fewer digits of their own).
  if (std::fabs(x) > 1e-290 && !(std::fabs(*back - x) <= 1e-15 * std::fabs(x)))
    fuzzing::failIf({"\"" + text + "\" reads back too far from the value"}, bits);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (size_t i = 0; i + 8 <= size; i += 8) {
    double x;
    std::memcpy(&x, data + i, 8);
    check(x);
  }
  return 0;
}
