#include "core/state/ChipLedger.h"

#include <algorithm>
#include <limits>

#include "core/state/BalanceHistory.h"
#include "core/state/GS.h"
#include "core/state/StoredLimits.h"
#include "core/state/StoredRecords.h"

std::array<uint64_t, kMoneyKinds> ChipLedger::recorded_{};
bool ChipLedger::allExact_ = true;

std::string_view MoneyKindName(MoneyKind kind) {
  static constexpr std::array<std::string_view, kMoneyKinds> kNames = {
      "PlayCount", "Boot",      "Payout",      "QuestBonus",   "WheelPrize",
      "HiLoStake", "HiLoPrize", "VideoReward", "CloudRestore", "StoreTakeOver"};
  return kNames[static_cast<size_t>(kind)];
}

int64_t ChipLedger::Record(GS& gs, const MoneyEvent& event) {
  int64_t& user = gs.myProfile.userChip;
  const int64_t before = user;
  user = limits::AddChips(user, event.userChips);
  if (user - before != event.userChips) allExact_ = false;
  for (const auto& [robot, change] : event.robots)
    if (robot) robot->chip = limits::AddChips(robot->chip, change);
  for (PlayCounter counter : event.counters) {
    const int32_t was = gs.myProfile.*counter;
    gs.myProfile.*counter = limits::Bump(was);
    if (gs.myProfile.*counter == was) allExact_ = false;
  }
  if (event.closesGame) balancehistory::Add(user);
  Commit(gs, event.kind);
  return user - before;
}

int64_t ChipLedger::Credit(GS& gs, MoneyKind kind, int64_t chips) {
  return Record(gs, MoneyEvent(kind).User(chips));
}

void ChipLedger::TakeBoots(GS& gs) {
  MoneyEvent boot(MoneyKind::Boot);
  boot.User(-gs.boot_amount);
  for (const SeatPtr& seat : gs.roboDetails) boot.Robot(seat->_detail, -gs.boot_amount);
  Record(gs, boot);
}

void ChipLedger::Restore(GS& gs, const PlayerDetail& restored) {
  const std::string picture = gs.myProfile.profileUrl;
  gs.myProfile = restored;
  gs.myProfile.profileUrl = picture;
  // Bounded as a stored record is (chips beyond the cap read as the cap), since another
  // device's file is as open to damage as our own.
  gs.myProfile.userChip = limits::AddChips(0, restored.userChip);
  FitProfile(gs.myProfile);
  // What the run changed before no longer shows as its end minus its start.
  allExact_ = false;
  Commit(gs, MoneyKind::CloudRestore);
}

void ChipLedger::CarryOver(GS& gs, const PlayerDetail& stored, const PlayerDetail& runStart,
                           const PlayerDetail& runNow) {
  gs.myProfile = stored;
  gs.myProfile.userChip = limits::AddChips(stored.userChip, runNow.userChip - runStart.userChip);
  for (PlayCounter counter : kPlayerCounters) {
    const int64_t sum = int64_t{stored.*counter} + runNow.*counter - runStart.*counter;
    gs.myProfile.*counter =
        static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
  }
  Commit(gs, MoneyKind::StoreTakeOver);
}

void ChipLedger::Commit(GS& gs, MoneyKind kind) {
  ++recorded_[static_cast<size_t>(kind)];
  // Written before the frame goes on (write-ahead): the new chips cannot be drawn, nor the next
  // step of play begin, before they are in the file. One transaction, a few times a match.
  gs.SaveData();
}
