#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>

namespace {

// The app's draws are spelled out so a seed means the same session in every build; on the
// desktop they must still be the standard library's draws, or every seeded session would change.
TEST(Random, IntegersAreTheStandardDistributionsDraws) {
  const std::pair<int, int> ranges[] = {
      {0, 2}, {0, 52}, {1, 7}, {-5, 5}, {0, 1000000}, {-2147483647, 2147483647}, {0, 3}};
  for (const auto& [low, high] : ranges) {
    std::mt19937_64 ours(99), theirs(99);
    std::uniform_int_distribution<int> standard(low, high - 1);
    for (int i = 0; i < 20000; ++i) {
      const int drawn =
          int(int64_t(low) + int64_t(qm::Random::Below(uint64_t(int64_t(high) - low), ours)));
      ASSERT_EQ(drawn, standard(theirs)) << "range [" << low << ", " << high << ") draw " << i;
      ASSERT_GE(drawn, low);
      ASSERT_LT(drawn, high);
    }
  }
}

TEST(Random, UnitValuesAreTheStandardDistributionsDraws) {
  std::mt19937_64 ours(7), theirs(7);
  std::uniform_real_distribution<double> standard(0.0, 1.0);
  for (int i = 0; i < 20000; ++i) ASSERT_EQ(qm::Random::UnitFrom(ours()), standard(theirs)) << i;
  // The largest draws round to 1 and are kept below it.
  EXPECT_LT(qm::Random::UnitFrom(~uint64_t(0)), 1.0);
  EXPECT_EQ(qm::Random::UnitFrom(0), 0.0);
}

TEST(Random, ASeedReplaysItsDraws) {
  qm::Random::Seed(42);
  const int first[] = {qm::Random::Range(0, 52), qm::Random::Range(-3, 3)};
  const double unit = qm::Random::Value();
  qm::Random::Seed(42);
  EXPECT_EQ(qm::Random::Range(0, 52), first[0]);
  EXPECT_EQ(qm::Random::Range(-3, 3), first[1]);
  EXPECT_EQ(qm::Random::Value(), unit);
  EXPECT_EQ(qm::Random::Range(5, 5), 5);
}

}  // namespace
