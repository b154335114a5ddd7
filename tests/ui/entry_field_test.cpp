// The numeric reading of typed texts and the echo of one-key answers.
#include "ui/numeric_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/host.h"
#include "ui/keyboard.h"

namespace {

TEST(NumericReading, ReadsWhatFitsAndStopsAtTheRest) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12.5", 12.5}, {"1e3", 1000},  {"1.5E-3", 0.0015}, {"-", 0},     {".", 0},       {"E5", 0},
      {"", 0},        {"1-2", 1},     {"1.2.3", 1.2},     {"--3", 0},   {"1E2", 100},   {"  7", 7},
      {"-.5", -0.5},  {"5.", 5},      {"1e", 1},          {"1e-", 1},   {"2E-1", 0.2},  {"1e-999", 0},
      {"007", 7},     {"3ee4", 3},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ui::numericReading(c.text), c.value) << "text: " << c.text;
  // Too large for a double: an infinity, which the entry field refuses.
  EXPECT_EQ(ui::numericReading("1e999"), HUGE_VAL);
  EXPECT_EQ(ui::numericReading("-1e999"), -HUGE_VAL);
}

TEST(KeyEcho, PrintableCharactersOrABlank) {
  using platform::keys::extended;
  const struct {
    std::string key, echo;
  } cases[] = {
      {"L", "L"}, {"3", "3"}, {" ", " "}, {"\xE1", "\xE1"}, {"\r", " "}, {"\x1B", " "}, {"\b", " "},
      {"\t", " "}, {"\x7F", " "}, {extended(72), " "}, {extended(59), " "}, {"", " "},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::keyEcho(c.key), c.echo) << static_cast<int>(c.key[0]);
}

}  // namespace
