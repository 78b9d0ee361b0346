/*
 * Pins down a log of fixed capacity that forgets its oldest entries, counts what it forgot, and
 * starts over after a take.
 */
#include "engine/core/BoundedLog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BoundedLog, keeps_the_newest_entries_in_order_and_counts_the_forgotten) {
  eng::BoundedLog<int> log(3);
  // Five pushes into room for three forget 1 and 2.
  for (int i = 1; i <= 5; ++i) log.push(i);
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(log.dropped(), 2u);
  EXPECT_EQ(log.take(), (std::vector<int>{3, 4, 5}));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(log.dropped(), 0u) << "a take starts a new count";
  log.push(6);
  EXPECT_EQ(log.take(), std::vector<int>{6});
}

TEST(BoundedLog, a_capacity_of_zero_still_keeps_the_last_entry) {
  eng::BoundedLog<std::string> log(0);
  log.push("a");
  log.push("b");
  EXPECT_EQ(log.take(), std::vector<std::string>{"b"});
}

}  // namespace
