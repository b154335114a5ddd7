// The configuration file read into the six settings: value order, the
// field rules, faulty values keeping their defaults, and the corrections.
#include "storage/config_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "state/app.h"
#include "state/network.h"
#include "support/scenario.h"

namespace storage {
namespace {

// Holds the six settings in the order the file gives them. The defaults, the case table and the
// value readOver returns all fill it by position, so moving a member means moving the values in
// all three.
struct Settings {
  double lightSpeed;
  double arcPointsSetting;
  std::string netPathPrefix;
  std::string language;
  int16_t typematicAtStart;
  int16_t typematicAtQuit;
};

// The no-file case expects exactly these values: 299.792 and 20 have to agree with
// setStartupConstants, and the two 32s with the assignments in readOver.
const Settings kDefaults = {299.792, 20, "", "", 32, 32};

struct ConfigCase {
  const char* what;
  std::optional<std::string> file;  // no file when empty
  Settings expected;
};

// Reads `file` (when there is one) as qzt.cfg over the start-up defaults.
Settings readOver(const std::optional<std::string>& file) {
  // A directory of its own for each call keeps the qzt.cfg of one case from being read by the
  // next, which the no-file case depends on.
  const testing_support::TempDir dir;
  if (file) dir.write("qzt.cfg", *file);
  platform::headless::HeadlessHost host({}, dir.path(), 10);
  const auto app = std::make_unique<App>(host);
  // The defaults go in before the read, because a field that is missing, blank or not finite
  // leaves its setting as it stands.
  model::setStartupConstants(app->net);
  app->shell.typematicAtStart = 32;
  app->shell.typematicAtQuit = 32;
  readConfiguration(*app);
  return {app->net.lightSpeed,          app->net.arcPointsSetting,     app->shell.netPathPrefix,
          app->shell.language,          app->shell.typematicAtStart,   app->shell.typematicAtQuit};
}

TEST(ConfigFile, ReadsTheSixValuesAndCorrectsThem) {
  // A blank field keeps the default, while a word reads as 0 and is then corrected: xyz gives 1
  // point per arc, abc gives light speed 299.792. Points are held to 1 to 100, so 150 becomes 100.
  // Repeat codes are rounded and held to 0 to 32, so -3 becomes 0. A code beyond 16 bits is
  // dropped, not clamped: -40000 leaves 32 where clamping would give 0, while 40000 ends at 32
  // either way.
  const std::vector<ConfigCase> cases = {
      {"no file", std::nullopt, kDefaults},
      {"empty file", "", kDefaults},
      {"only 0 on line 1", "0", kDefaults},
      {"only 0 and a line end", "0\r\n", kDefaults},
      {"all six, LF", "150.5\n50\nC:\\NETS\\\nI\n3\n4\n", {150.5, 50, "C:\\NETS\\", "I", 3, 4}},
      {"all six, CR LF", "150.5\r\n50\r\nC:\\NETS\\\r\nI\r\n3\r\n4\r\n", {150.5, 50, "C:\\NETS\\", "I", 3, 4}},
      {"lone CR line ends", "150.5\r50\r\rE", {150.5, 50, "", "E", 32, 32}},
      {"commas on one line", "200,30,/nets/,E,2,3", {200, 30, "/nets/", "E", 2, 3}},
      {"commas and lines mixed", "200, 30\n  /nets/ , e\n7, 8\n", {200, 30, "/nets/ ", "e", 7, 8}},
      {"150 points per arc", "1\n150", {1, 100, "", "", 32, 32}},
      {"-5 points per arc", "1\n-5", {1, 1, "", "", 32, 32}},
      {"an empty path and a language letter", "0\n150\n\ne\n32\n32", {299.792, 100, "", "e", 32, 32}},
      {"a longer language word is kept", "1\n2\n\nenglish\n", {1, 2, "", "english", 32, 32}},
      {"a negative light speed stays", "-100", {-100, 20, "", "", 32, 32}},
      {"exponents", "2.99792e2\n1.5E+1", {299.792, 15, "", "", 32, 32}},
      {"halves round to even", "1\n2\n\n\n2.5\n3.5", {1, 2, "", "", 2, 4}},
      {"small halves", "1\n2\n\n\n0.5\n-0.5", {1, 2, "", "", 0, 0}},
      {"repeat codes out of range", "1\n2\n\n\n-3\n33", {1, 2, "", "", 0, 32}},
      {"too large for 16 bits keeps 32", "1\n2\n\n\n40000\n7", {1, 2, "", "", 32, 7}},
      {"too small for 16 bits keeps 32", "1\n2\n\n\n5\n-40000", {1, 2, "", "", 5, 32}},
      {"not finite keeps the default", "1e999\n-1e999\nx\n", {299.792, 20, "x", "", 32, 32}},
      {"a word reads as 0", "abc\nxyz\n\n\nfast\nslow", {299.792, 1, "", "", 0, 0}},
      {"inf is a word", "inf\nnan", {299.792, 1, "", "", 32, 32}},
      {"the number at the front of a field", "12abc\n  +7.5 points", {12, 7.5, "", "", 32, 32}},
      {"byte 26 ends the file", "1\n2\x1a\n/p/\nE", {1, 2, "", "", 32, 32}},
      {"blank lines keep the defaults", "299.792\n\n\ne\n\n\n", {299.792, 20, "", "e", 32, 32}},
      {"fields of blanks keep the defaults", "  \n \t\n\n\n   \n\t", {299.792, 20, "", "", 32, 32}},
      {"blank fields between commas", "100, ,x,E, ,5", {100, 20, "x", "E", 32, 5}},
      {"more than six fields", "1\n2\n3\n4\n5\n6\n7\n8", {1, 2, "3", "4", 5, 6}},
  };
  for (const ConfigCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Settings got = readOver(c.file);
    // Allows a difference of four units in the last place, so 2.99792e2 need not parse to the very
    // same double as 299.792.
    EXPECT_DOUBLE_EQ(got.lightSpeed, c.expected.lightSpeed);
    EXPECT_DOUBLE_EQ(got.arcPointsSetting, c.expected.arcPointsSetting);
    EXPECT_EQ(got.netPathPrefix, c.expected.netPathPrefix);
    EXPECT_EQ(got.language, c.expected.language);
    EXPECT_EQ(got.typematicAtStart, c.expected.typematicAtStart);
    EXPECT_EQ(got.typematicAtQuit, c.expected.typematicAtQuit);
  }
}

}  // namespace
}  // namespace storage
