// The keyboard buffer and the program's own key repeat that the window and
// the browser back ends share.
#include <gtest/gtest.h>

#include "platform/host.h"
#include "platform/key_buffer.h"
#include "platform/key_repeat.h"

namespace {

using platform::KeyBuffer;
using platform::KeyRepeater;
namespace keys = platform::keys;

TEST(KeyRepeat, TypematicCodesGiveTheirRatesAndOthersLeaveRepeatToTheHost) {
  EXPECT_EQ(platform::typematicRate(0), 30.0);
  EXPECT_EQ(platform::typematicRate(31), 2.0);
  for (int code : {-1, 32, 1000}) {
    EXPECT_EQ(platform::typematicRate(code), 0.0) << code;
    KeyRepeater r;
    r.setCode(code);
    EXPECT_FALSE(r.active()) << code;
  }
}

TEST(KeyRepeat, AHeldKeyRepeatsAfterTheDelayAtItsRateUntilReleased) {
  KeyRepeater r;
  r.setCode(0);  // 30 a second
  r.pressed(7, 0.0);
  r.addText(7, "A");
  r.addText(8, "B");  // another key's text is not repeated
  std::vector<std::string> out;
  r.collectDue(0.2, 15, out);
  EXPECT_TRUE(out.empty());
  EXPECT_NEAR(r.secondsToNext(0.2), 0.05, 1e-12);
  r.collectDue(0.25 + 3.5 / 30, 15, out);
  EXPECT_EQ(out, std::vector<std::string>(4, "A"));
  // No room: the repeats due are lost, not kept for later.
  out.clear();
  r.collectDue(1.25, 2, out);
  EXPECT_EQ(out.size(), 2u);
  out.clear();
  r.collectDue(1.26, 15, out);
  EXPECT_TRUE(out.empty());
  r.released(8);
  EXPECT_GE(r.secondsToNext(1.26), 0);
  r.released(7);
  EXPECT_LT(r.secondsToNext(1.26), 0);
}

TEST(KeyBuffer, KeepsOrderTakesFunctionKeysAheadAndLosesKeysBeyondItsSize) {
  KeyBuffer b;
  EXPECT_EQ(b.pop(), "");
  b.push("a");
  b.push("");
  b.push(keys::functionKey(8));
  b.push("b");
  EXPECT_EQ(b.repeatRoom(), 12u);
  EXPECT_EQ(b.takeFunctionKey(), keys::functionKey(8));
  EXPECT_EQ(b.takeFunctionKey(), "");
  EXPECT_EQ(b.pop(), "a");
  EXPECT_EQ(b.pop(), "b");
  EXPECT_TRUE(b.empty());
  for (int i = 0; i < 300; ++i) b.push(std::to_string(i));
  EXPECT_EQ(b.repeatRoom(), 0u);
  int count = 0;
  while (!b.empty()) {
    EXPECT_EQ(b.pop(), std::to_string(count));
    ++count;
  }
  EXPECT_EQ(count, 256);
}

}  // namespace
