/*
 * Tests the stored list of closing balances: how many it keeps, in what order, and what is left of
 * a damaged record.
 */
#include "core/state/BalanceHistory.h"

#include <gtest/gtest.h>

#include "support/AppWorld.h"

namespace {

class BalanceHistoryTest : public testsupport::AppWorldTest {};

TEST_F(BalanceHistoryTest, KeepsTheLastHundredOldestFirst) {
  EXPECT_TRUE(balancehistory::Load().empty());
  for (int64_t game = 1; game <= 130; ++game) balancehistory::Add(game * 10);
  const std::vector<int64_t> kept = balancehistory::Load();
  ASSERT_EQ(kept.size(), balancehistory::kKept);
  // Of 130 games the first 30 are dropped, so game 31 leads.
  EXPECT_EQ(kept.front(), 310);
  EXPECT_EQ(kept.back(), 1300);
}

TEST_F(BalanceHistoryTest, ADamagedRecordLosesOnlyWhatIsDamaged) {
  // Text, negative and fractional entries are dropped one by one.
  Prefs().SetString("balanceHistory", R"([500, "x", -3, 700.5, 900])");
  EXPECT_EQ(balancehistory::Load(), (std::vector<int64_t>{500, 900}));
  Prefs().SetString("balanceHistory", "{not json");
  EXPECT_TRUE(balancehistory::Load().empty());
  balancehistory::Add(42);
  EXPECT_EQ(balancehistory::Load(), (std::vector<int64_t>{42}));
}

}  // namespace
