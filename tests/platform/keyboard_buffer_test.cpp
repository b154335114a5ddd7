// The keyboard buffer, the program's own key repeat and the choice between
// it and the host's repeat, which the window and the browser back ends share.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/key_buffer.h"
#include "platform/key_repeat.h"
#include "platform/repeating_key_buffer.h"

namespace {

using platform::KeyBuffer;
using platform::KeyRepeater;
using platform::RepeatingKeyBuffer;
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

TEST(RepeatingKeyBuffer, TheHostRepeatsOnlyWhenTheProgramSetNoRateAndThereIsRoom) {
  RepeatingKeyBuffer b;
  b.pressed(30, 0);
  b.typed("a");
  for (int i = 0; i < 14; ++i) EXPECT_TRUE(b.hostRepeated("a")) << i;
  EXPECT_FALSE(b.hostRepeated("a"));  // 15 keys wait
  EXPECT_EQ(b.pop(), "a");
  EXPECT_TRUE(b.hostRepeated("a"));
  while (!b.empty()) b.pop();

  // A rate of the program's own silences the host's repeat, even with room;
  // a code out of range hands it back.
  b.setRepeatCode(12);
  EXPECT_FALSE(b.hostRepeated("a"));
  EXPECT_TRUE(b.empty());
  b.setRepeatCode(32);
  EXPECT_TRUE(b.hostRepeated("a"));
  EXPECT_EQ(b.pop(), "a");
}

TEST(RepeatingKeyBuffer, WithARateTheLastPressRepeatsItsTextsUntilReleased) {
  const double afterTwo = 0.25 + 1.5 / 30;  // two repeats due at code 0
  const std::vector<std::string> z13(13, "z");
  std::vector<std::string> full = {"x", "y"};
  full.insert(full.end(), z13.begin(), z13.end());
  struct Case {
    const char* name;
    std::function<void(RepeatingKeyBuffer&)> between;  // after the press, before the repeats are due
    std::vector<std::string> waiting;                  // the press's texts and the repeats
  };
  const std::vector<Case> cases = {
      {"held", [](RepeatingKeyBuffer&) {}, {"x", "y", "x", "y", "x", "y"}},
      {"another key released", [](RepeatingKeyBuffer& b) { b.released(8); }, {"x", "y", "x", "y", "x", "y"}},
      {"released", [](RepeatingKeyBuffer& b) { b.released(7); }, {"x", "y"}},
      {"focus lost", [](RepeatingKeyBuffer& b) { b.focusLost(); }, {"x", "y"}},
      {"rate set again", [](RepeatingKeyBuffer& b) { b.setRepeatCode(0); }, {"x", "y"}},
      // 15 keys wait when the repeats fall due: they are lost.
      {"buffer full", [&](RepeatingKeyBuffer& b) { for (const auto& z : z13) b.typed(z); }, full},
  };
  for (const Case& c : cases) {
    RepeatingKeyBuffer b;
    b.setRepeatCode(0);
    b.pressed(7, 0);
    b.typed("x");
    b.typed("");
    b.typed("y");
    c.between(b);
    b.addDueRepeats(afterTwo);
    std::vector<std::string> waiting;
    while (!b.empty()) waiting.push_back(b.pop());
    EXPECT_EQ(waiting, c.waiting) << c.name;
  }
}

}  // namespace
