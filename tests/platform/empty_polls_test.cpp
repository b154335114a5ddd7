// The <polls:N> item of key scripts: the next N keyboard polls find no key,
// whether or not the program waits after them; a malformed count is an error.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_host.h"
#include "platform/key_script.h"

namespace {

using platform::headless::HeadlessHost;
using platform::parseKeyScript;

TEST(EmptyPolls, TheNextPollsFindNoKeyThenTheScriptGoesOn) {
  const auto parsed = parseKeyScript("a<polls:3>b<polls:0>c<polls:1><wait:0.5>d");
  ASSERT_EQ(parsed.error, "");
  HeadlessHost host(parsed.items, "", 60);
  EXPECT_EQ(host.poll(), "a");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(host.poll(), "") << i;
  EXPECT_EQ(host.poll(), "b");
  EXPECT_EQ(host.poll(), "c");
  EXPECT_EQ(host.poll(), "");  // the one empty poll; then the wait starts
  EXPECT_EQ(host.poll(), "");
  host.pause(0.5);
  EXPECT_EQ(host.poll(), "d");
}

TEST(EmptyPolls, IdleStepsBetweenThemDoNotCount) {
  HeadlessHost host(parseKeyScript("<polls:2>x").items, "", 60);
  EXPECT_EQ(host.poll(), "");
  host.idle();
  host.idle();
  EXPECT_EQ(host.poll(), "");
  EXPECT_EQ(host.poll(), "x");
}

TEST(EmptyPolls, AMalformedCountIsAnErrorWithItsPosition) {
  for (const char* bad : {"<polls:>", "<polls:x>", "<polls:-1>", "<polls:1.5>", "<polls: 2>", "<polls:99999999999>"}) {
    const auto parsed = parseKeyScript(std::string("ab") + bad);
    EXPECT_NE(parsed.error.find("position 3"), std::string::npos) << bad;
    EXPECT_TRUE(parsed.items.empty()) << bad;
  }
  EXPECT_EQ(parseKeyScript("<polls:2000000000>").error, "");
}

}  // namespace
