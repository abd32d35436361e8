#include "core/state/ChipLedger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/state/BalanceHistory.h"
#include "core/state/GS.h"
#include "core/state/StoredLimits.h"
#include "support/AppWorld.h"
#include "support/StoreReader.h"

namespace {

using limits::kMaxChips;

class ChipLedgerTest : public testsupport::AppWorldTest {};

struct Change {
  const char* name;
  int64_t before, change, after;
};

// Whatever the change, a balance stays within the bounds the store reads back.
TEST_F(ChipLedgerTest, BalancesOfTheUserAndOfRobotsStayWithinTheBounds) {
  const Change kChanges[] = {
      {"a plain win", 50'000, 1'500, 51'500},
      {"a plain boot", 50'000, -500, 49'500},
      {"a win near the cap", kMaxChips - 1'000, 1'500, kMaxChips},
      {"a boot near the floor", -kMaxChips + 100, -500, -kMaxChips},
      {"a change past int64_t", kMaxChips, std::numeric_limits<int64_t>::max(), kMaxChips},
      {"a charge past int64_t", -kMaxChips, std::numeric_limits<int64_t>::min(), -kMaxChips},
  };
  GS& gs = StartWithGameState();
  const RobotPtr robot = gs.ROBODetails.RoboPlayerDetails.front();
  for (const Change& c : kChanges) {
    SCOPED_TRACE(c.name);
    gs.myProfile.userChip = c.before;
    robot->chip = c.before;
    const int64_t made =
        ChipLedger::Record(gs, MoneyEvent(MoneyKind::Payout).User(c.change).Robot(robot, c.change));
    EXPECT_EQ(gs.myProfile.userChip, c.after);
    EXPECT_EQ(robot->chip, c.after);
    EXPECT_EQ(made, c.after - c.before) << "the change as made, not as asked";
    EXPECT_EQ(testsupport::StoreReader().Value("userChip"), std::to_string(c.after));
  }
}

TEST_F(ChipLedgerTest, AnEventIsInTheFileWithItsCountersAndClosingBalanceWhenTheCallReturns) {
  GS& gs = StartWithGameState();
  testsupport::StoreReader reader;
  gs.myProfile.hazariWin = std::numeric_limits<int32_t>::max() - 1;
  const int32_t plays = gs.myProfile.hazariPlay;
  const size_t games = balancehistory::Load().size();
  const uint64_t payouts = ChipLedger::Recorded()[static_cast<size_t>(MoneyKind::Payout)];
  ChipLedger::Record(gs, MoneyEvent(MoneyKind::Payout)
                             .User(3000)
                             .Count(&PlayerDetail::hazariPlay)
                             .Count(&PlayerDetail::hazariWin)
                             .Count(&PlayerDetail::hazariWin)
                             .ClosesGame());
  EXPECT_EQ(reader.Value("userChip"), "53000");
  EXPECT_EQ(reader.Value("hazariPlay"), std::to_string(plays + 1));
  EXPECT_EQ(reader.Value("hazariWin"), std::to_string(std::numeric_limits<int32_t>::max()))
      << "a counter stops at its top";
  ASSERT_EQ(balancehistory::Load().size(), games + 1);
  EXPECT_EQ(balancehistory::Load().back(), 53000);
  EXPECT_EQ(ChipLedger::Recorded()[static_cast<size_t>(MoneyKind::Payout)], payouts + 1);

  ChipLedger::Credit(gs, MoneyKind::HiLoStake, -1000);
  EXPECT_EQ(reader.Value("userChip"), "52000");
  EXPECT_EQ(balancehistory::Load().size(), games + 1) << "only a game's end joins the history";
}

TEST_F(ChipLedgerTest, ARestoredProfileIsHeldWithinTheBoundsAndKeepsThisPicture) {
  GS& gs = StartWithGameState();
  const std::string picture = gs.myProfile.profileUrl;
  PlayerDetail cloud;
  cloud.UserName = "Ada";
  cloud.userChip = kMaxChips + 5;
  cloud.profileUrl = "/another/device/pic.png";
  cloud.ginPlay = 12;
  cloud.hazariLoss = -3;
  ChipLedger::Restore(gs, cloud);
  EXPECT_EQ(gs.myProfile.UserName, "Ada");
  EXPECT_EQ(gs.myProfile.userChip, kMaxChips);
  EXPECT_EQ(gs.myProfile.profileUrl, picture);
  EXPECT_EQ(gs.myProfile.ginPlay, 12);
  EXPECT_EQ(gs.myProfile.hazariLoss, 0);
  testsupport::StoreReader reader;
  EXPECT_EQ(reader.Value("userChip"), std::to_string(kMaxChips));
  EXPECT_EQ(reader.Value("UserName"), "Ada");
  EXPECT_EQ(reader.Value("ginPlay"), "12");
}

}  // namespace
