/*
 * Tests the ledger through which chips and counters change. Each test sets up a profile, makes one
 * or more ledger calls and compares the result with fixed numbers, often reading the store's file
 * as well, because a call must have stored its change when it returns. Together they cover
 * ordinary events, a restored profile, a run's change carried onto a profile read late, and the
 * flag that says whether the run's net change is still known exactly.
 */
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
  // The balance before, the change asked for, and the balance expected after the bounds are
  // applied.
  int64_t before, change, after;
};

// Whatever the change, a balance stays within the bounds the store reads back.
TEST_F(ChipLedgerTest, BalancesOfTheUserAndOfRobotsStayWithinTheBounds) {
  // The last two rows would overflow if the change were simply added, so the bound has to be
  // applied without forming that sum.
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
    // Set afresh for each row, since the user and the robot carry their balance over from the row
    // before.
    gs.myProfile.userChip = c.before;
    robot->chip = c.before;
    const int64_t made =
        ChipLedger::Record(gs, MoneyEvent(MoneyKind::Payout).User(c.change).Robot(robot, c.change));
    EXPECT_EQ(gs.myProfile.userChip, c.after);
    EXPECT_EQ(robot->chip, c.after);
    // For the win near the cap, 1,500 is asked but only 1,000 fits, so 1,000 is returned.
    EXPECT_EQ(made, c.after - c.before) << "the change as made, not as asked";
    EXPECT_EQ(testsupport::StoreReader().Value("userChip"), std::to_string(c.after));
  }
}

TEST_F(ChipLedgerTest, AnEventIsInTheFileWithItsCountersAndClosingBalanceWhenTheCallReturns) {
  GS& gs = StartWithGameState();
  testsupport::StoreReader reader;
  // One below the top: of the two wins counted below, the first reaches the top and the second
  // must leave it there instead of wrapping round.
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
  // The 50,000 chips of a new profile plus 3,000.
  EXPECT_EQ(reader.Value("userChip"), "53000");
  EXPECT_EQ(reader.Value("hazariPlay"), std::to_string(plays + 1));
  EXPECT_EQ(reader.Value("hazariWin"), std::to_string(std::numeric_limits<int32_t>::max()))
      << "a counter stops at its top";
  ASSERT_EQ(balancehistory::Load().size(), games + 1);
  EXPECT_EQ(balancehistory::Load().back(), 53000);
  EXPECT_EQ(ChipLedger::Recorded()[static_cast<size_t>(MoneyKind::Payout)], payouts + 1);

  // A change without ClosesGame: the chips are stored, yet the balance history must not grow.
  ChipLedger::Credit(gs, MoneyKind::HiLoStake, -1000);
  EXPECT_EQ(reader.Value("userChip"), "52000");
  EXPECT_EQ(balancehistory::Load().size(), games + 1) << "only a game's end joins the history";
}

TEST_F(ChipLedgerTest, ARestoredProfileIsHeldWithinTheBoundsAndKeepsThisPicture) {
  GS& gs = StartWithGameState();
  const std::string picture = gs.myProfile.profileUrl;
  PlayerDetail cloud;
  cloud.UserName = "Ada";
  // Above the cap, so the restore must lower it. The negative loss count below must likewise come
  // back as 0.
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

struct CarriedRun {
  const char* name;
  // The chips in the late-read store, at the run's start, at its present, and as expected after.
  // The result is stored + (now - start), held within the bounds: for the lost boot, 123,456 +
  // (43,000 - 50,000) = 116,456. The play counts follow the same sum, 5 + (1 - 0) = 6.
  int64_t stored, start, now, after;
  int32_t storedPlays, startPlays, nowPlays, afterPlays;
};

// The stored profile, read late, takes the run's net change: held within the bounds as any
// change is, and in the file when the call returns.
TEST_F(ChipLedgerTest, AStoredProfileReadLateTakesTheRunsChangeWithinTheBounds) {
  const CarriedRun kRuns[] = {
      {"a lost boot", 123'456, 50'000, 43'000, 116'456, 5, 0, 1, 6},
      {"a win", 10, 50'000, 51'500, 1'510, 0, 0, 2, 2},
      {"a win onto a store at the cap", kMaxChips - 10, 50'000, 51'500, kMaxChips, 3, 1, 2, 4},
      {"plays onto counters at their top", 0, 50'000, 50'000, 0,
       std::numeric_limits<int32_t>::max(), 0, 3, std::numeric_limits<int32_t>::max()},
  };
  GS& gs = StartWithGameState();
  for (const CarriedRun& c : kRuns) {
    SCOPED_TRACE(c.name);
    PlayerDetail stored, start, now;
    stored.UserName = "Ada";
    stored.userChip = c.stored;
    stored.hazariPlay = c.storedPlays;
    start.userChip = c.start;
    start.hazariPlay = c.startPlays;
    now.userChip = c.now;
    now.hazariPlay = c.nowPlays;
    ChipLedger::CarryOver(gs, stored, start, now);
    EXPECT_EQ(gs.myProfile.UserName, "Ada");
    EXPECT_EQ(gs.myProfile.userChip, c.after);
    EXPECT_EQ(gs.myProfile.hazariPlay, c.afterPlays);
    testsupport::StoreReader reader;
    EXPECT_EQ(reader.Value("userChip"), std::to_string(c.after));
    EXPECT_EQ(reader.Value("hazariPlay"), std::to_string(c.afterPlays));
  }
}

// A change a bound held, or a profile put in the run's place, leaves the net change unknown.
TEST_F(ChipLedgerTest, TheRunsChangeIsExactOnlyWhileNothingHeldOrReplacedIt) {
  GS& gs = StartWithGameState();
  // Starts a new count, from which AllExact answers.
  ChipLedger::CountFromHere();
  gs.myProfile.userChip = 50'000;
  ChipLedger::Credit(gs, MoneyKind::Payout, 1'500);
  EXPECT_TRUE(ChipLedger::AllExact());
  // Ten chips below the cap, so only 10 of the 1,500 can be added and the net change no longer
  // tells what was won.
  gs.myProfile.userChip = kMaxChips - 10;
  ChipLedger::Credit(gs, MoneyKind::Payout, 1'500);
  EXPECT_FALSE(ChipLedger::AllExact()) << "a win held at the cap";

  // Clears the inexact mark left by the step above; without it the next expectation would hold
  // whatever the counter did.
  ChipLedger::CountFromHere();
  gs.myProfile.hazariWin = std::numeric_limits<int32_t>::max();
  ChipLedger::Record(gs, MoneyEvent(MoneyKind::Payout).Count(&PlayerDetail::hazariWin));
  EXPECT_FALSE(ChipLedger::AllExact()) << "a counter held at its top";

  ChipLedger::CountFromHere();
  ChipLedger::Restore(gs, PlayerDetail{});
  EXPECT_FALSE(ChipLedger::AllExact()) << "a restored profile";
}

}  // namespace
