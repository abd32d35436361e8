#pragma once

// The one way chips and play counters change. Each call applies a whole money event: it holds
// every balance within the chip bounds, bumps the counters the event names and writes the state
// to the store before it returns, so nothing can show the new chips before they are on disk and
// a kill at any moment leaves the state of the last event.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "core/robots/RobotRecords.h"
#include "core/state/PlayerDetail.h"

class GS;

enum class MoneyKind {
  PlayCount,     // a table opened: its play counter
  Boot,          // every seat pays the table's boot
  Payout,        // a game's end: the pot, the win and loss counters
  QuestBonus,    // a quest's bonus claimed
  WheelPrize,    // the daily or the free wheel's prize
  HiLoStake,     // Hi-Lo's stake taken
  HiLoPrize,     // Hi-Lo's prize paid
  VideoReward,   // chips for a watched video
  CloudRestore,  // the profile another device saved replaces this one
  StoreTakeOver  // the stored profile, read late, takes this run's change onto it
};
inline constexpr size_t kMoneyKinds = 10;
std::string_view MoneyKindName(MoneyKind kind);

using PlayCounter = int32_t PlayerDetail::*;

// What one event changes, gathered before ChipLedger::Record applies it whole.
struct MoneyEvent {
  explicit MoneyEvent(MoneyKind eventKind) : kind(eventKind) {}
  MoneyEvent& User(int64_t change) {
    userChips += change;
    return *this;
  }
  MoneyEvent& Robot(RobotPtr robot, int64_t change) {
    robots.emplace_back(std::move(robot), change);
    return *this;
  }
  MoneyEvent& Count(PlayCounter counter) {
    counters.push_back(counter);
    return *this;
  }
  MoneyEvent& ClosesGame() {
    closesGame = true;
    return *this;
  }

  MoneyKind kind;
  int64_t userChips = 0;                             // the change of the user's chips
  std::vector<std::pair<RobotPtr, int64_t>> robots;  // the change of each robot's chips
  std::vector<PlayCounter> counters;                 // each goes up by one
  bool closesGame = false;  // the user's balance after it joins the balance history
};

class ChipLedger {
 public:
  // Applies and commits the event. Returns the change of the user's chips as made, which the
  // bounds may have made smaller than asked.
  static int64_t Record(GS& gs, const MoneyEvent& event);
  // A credit or a charge of the user's chips alone.
  static int64_t Credit(GS& gs, MoneyKind kind, int64_t chips);
  // The table's boot: the user and every seated robot pay GS::boot_amount.
  static void TakeBoots(GS& gs);
  // Another device's profile takes this one's place; the picture file stays this installation's.
  static void Restore(GS& gs, const PlayerDetail& restored);
  // The stored profile takes the place of the one the run played with since `runStart`, and
  // what the run won, lost and played (now minus runStart) is carried onto it.
  static void CarryOver(GS& gs, const PlayerDetail& stored, const PlayerDetail& runStart,
                        const PlayerDetail& runNow);
  // Whether every change recorded since CountFromHere() was made as asked (no bound held it, no
  // profile replaced it), so that the net change since then is exactly the end minus the start.
  static bool AllExact() { return allExact_; }
  static void CountFromHere() { allExact_ = true; }

  // Events recorded in this process, by kind, for the driver's state.
  static const std::array<uint64_t, kMoneyKinds>& Recorded() { return recorded_; }

 private:
  static void Commit(GS& gs, MoneyKind kind);
  static std::array<uint64_t, kMoneyKinds> recorded_;
  static bool allExact_;
};
