// A seeded three-player Gin match played inside the process twice, frame by frame and passing
// over its quiet frames: every change of the table must come on the same frame at the same
// game time, down to the final chips and scores.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunningGinTable.h"
#include "platform/Log.h"

namespace {

// What the players see of the game, and when it changed.
struct TableChange {
  uint64_t frame;
  double time;
  std::string table;
  bool operator==(const TableChange&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TableChange& c) {
  return out << "@" << c.frame << " t=" << c.time << " " << c.table;
}

std::string DescribeTable(const Gin_PlayUI& table) {
  const GS& gs = *GS::Inst;
  std::string out =
      "round " + std::to_string(gs.roundNumber) + " seat " + std::to_string(table.turnSeat) +
      (table.userTurn() ? " user" : "") + (table.cardTaken() ? " taken" : "") +
      (table.isDistributing() ? " dealing" : "") + " declare " +
      std::to_string(table.roundDeclare) + " user chips " + std::to_string(gs.myProfile.userChip) +
      " points " + std::to_string(table.usertotalpoint()) + " deadwood " +
      std::to_string(table.userdeadwood) + " open " +
      (table.OpenCard ? table.OpenCard->cardName() : "-") + " hand";
  for (const Gin_CardCell* card : table.UserCards) out += " " + card->cardName();
  for (const auto& robot : gs.roboDetails) {
    out += " | " + robot->_detail->username + " " + std::to_string(robot->_detail->chip) + " ";
    for (const auto& card : robot->player_cards) out += card->card_name + ",";
    out += " points " + std::to_string(robot->playertotalPoint);
  }
  return out;
}

struct PlayedMatch {
  std::vector<TableChange> changes;
  uint64_t frames = 0, framesRun = 0;
  int rounds = 0;
};

PlayedMatch PlayMatch(bool skipIdle) {
  constexpr uint64_t kFrames = 20 * 60 * 60;  // twenty minutes of the game
  bench::RunningTable table(skipIdle);
  PlayedMatch match;
  auto note = [&] {
    std::string now = Gin_PlayUI::Inst ? DescribeTable(*Gin_PlayUI::Inst) : "no table";
    if (match.changes.empty() || match.changes.back().table != now)
      match.changes.push_back({qm::Time::frameCount(), qm::Time::time(), std::move(now)});
  };
  note();
  while (table.backend().frames() < kFrames) {
    table.PlayUserSide();
    note();  // the user's move shows before the next frame
    table.backend().Advance(std::min(kFrames - table.backend().frames(), table.kMostFramesAtOnce));
    note();
  }
  match.frames = table.backend().frames();
  match.framesRun = table.backend().framesRun();
  match.rounds = table.rounds();
  return match;
}

TEST(IdleSkipMatchTest, ASeededMatchPlaysTheSameWhetherQuietFramesRunOrNot) {
  qm::Log::SetEcho(false);
  const PlayedMatch everyFrame = PlayMatch(false);
  const PlayedMatch skipping = PlayMatch(true);
  qm::Log::SetEcho(true);
  ASSERT_GE(everyFrame.rounds, 8);
  EXPECT_EQ(skipping.rounds, everyFrame.rounds);
  const size_t common = std::min(skipping.changes.size(), everyFrame.changes.size());
  for (size_t i = 0; i < common; ++i)
    ASSERT_EQ(skipping.changes[i], everyFrame.changes[i]) << "change " << i;
  EXPECT_EQ(skipping.changes.size(), everyFrame.changes.size());
  EXPECT_EQ(everyFrame.framesRun, everyFrame.frames);
  // A good part of a match is robots thinking and countdowns, when nothing needs a frame.
  EXPECT_LT(skipping.framesRun, skipping.frames * 3 / 4);
}

}  // namespace
