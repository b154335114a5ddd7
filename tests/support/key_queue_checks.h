// A check both back ends' key queues share: a click after a key that is
// held and repeating.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

// `queue` has `key` pressed at time 0 and repeating (30 a second after
// 250 ms): a click then comes after it, once, and only the key repeats in
// the first half second.
template <typename Queue>
void expectClickQueuedOnceAfterHeldKey(Queue& queue, const std::string& key, const std::string& click) {
  queue.mouse(click);
  queue.addDueRepeats(0.5);
  std::vector<std::string> taken;
  while (!queue.empty()) taken.push_back(queue.pop());
  ASSERT_GE(taken.size(), 4u);
  EXPECT_EQ(taken[0], key);
  EXPECT_EQ(taken[1], click);
  for (size_t i = 2; i < taken.size(); ++i) EXPECT_EQ(taken[i], key) << "key " << i;
}

}  // namespace testing_support
