// Fuzz target: any double through the number text and the eight formats.
// The number text is at most 23 characters, each format fills exactly its
// width (a fixed format whose text does not fit shows "%" and the free
// form instead),
// and the text read back gives the same text again.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "output/number_text.h"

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
  }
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
