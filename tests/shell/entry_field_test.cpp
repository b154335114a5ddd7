// The numeric reading of typed texts.
#include "shell/entry_field.h"

#include <gtest/gtest.h>

namespace {

TEST(NumericReading, ReadsWhatFitsAndStopsAtTheRest) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12.5", 12.5}, {"1e3", 1000},  {"1.5E-3", 0.0015}, {"-", 0},     {".", 0},       {"E5", 0},
      {"", 0},        {"1-2", 1},     {"1.2.3", 1.2},     {"--3", 0},   {"1E2", 100},   {"  7", 7},
      {"-.5", -0.5},  {"5.", 5},      {"1e", 1},          {"1e-", 1},   {"2E-1", 0.2},  {"1e999", 0},
      {"007", 7},     {"3ee4", 3},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(shell::numericReading(c.text), c.value) << "text: " << c.text;
}

}  // namespace
