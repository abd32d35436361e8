/*
 * Checks the win percentages a player record derives from its counters, and that its JSON form
 * survives a round trip and can be read when members are absent.
 */
#include "core/state/PlayerDetail.h"

#include <gtest/gtest.h>

#include "core/state/StoredRecords.h"
#include "platform/JsonRecord.h"

TEST(PlayerDetail, WinPercentageIsTruncatedOverGinModesOnly) {
  PlayerDetail p;
  EXPECT_EQ(p.getWinPercentage(), "0");
  p.straightPlay = 3;
  p.ginPlay = 2;
  p.oklahamaPlay = 2;
  p.ginWin = 3;
  p.hazariPlay = 10;  // Hazari never counts in the Gin totals
  p.hazariWin = 10;
  EXPECT_EQ(p.totalPlay(), 7);
  // 3 wins over 3 + 2 + 2 plays is 42.86 percent, cut to 42 rather than rounded up to 43.
  EXPECT_EQ(p.getWinPercentage(), "42");
  EXPECT_EQ(p.getWinHazariPercentage(), "100");
  p.ginWin = 0;
  EXPECT_EQ(p.getWinPercentage(), "0");
}

TEST(PlayerDetail, JsonKeepsDeclaredOrderAndDefaultsForMissingMembers) {
  PlayerDetail p;
  p.UserName = "Mira";
  p.userChip = 9000000000;
  std::string text = qm::ToJsonText(p);
  // Index 0 is the opening brace, so this pins UserName as the first member.
  EXPECT_EQ(text.find("\"UserName\""), 1u);
  EXPECT_LT(text.find("\"userChip\""), text.find("\"hazariLoss\""));
  PlayerDetail back;
  ASSERT_TRUE(qm::FromJsonText(R"({"UserName":"Old","ginWin":4})", back));
  EXPECT_EQ(back.UserName, "Old");
  EXPECT_EQ(back.ginWin, 4);
  EXPECT_EQ(back.userChip, 50000);
  ASSERT_TRUE(qm::FromJsonText(text, back));
  EXPECT_EQ(back.userChip, 9000000000);
}
