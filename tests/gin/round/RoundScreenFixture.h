#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreRegistration.h"
#include "core/state/GS.h"
#include "engine/core/Random.h"
#include "engine/resources/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/template/Template.h"
#include "engine/ui/UiComponents.h"
#include "gin/round/GinRoundTable.h"
#include "gin/round/Gin_RoundUI.h"
#include "gin/round/RegisterGinRound.h"
#include "platform/Paths.h"
#include "platform/PlayerPrefs.h"
#include "support/AppWorld.h"

namespace roundtest {

// What the settlement reads from and hands back to a table, kept by the test.
struct TableState {
  int roundDeclare = 0;
  int userdeadwood = 0;
  int usertotalpoint = 0;
  bool isOklahamaSpade = false;
  int resultCount = 0;
  bool inputEnabled = false;
  CardList userCards;
  int roundsStarted = 0;
};

class FakeTable : public GinRoundTable {
 public:
  explicit FakeTable(TableState& state) : state_(state) {}
  int roundDeclare() const override { return state_.roundDeclare; }
  int userdeadwood() const override { return state_.userdeadwood; }
  int usertotalpoint() const override { return state_.usertotalpoint; }
  int64_t total(int player) const override {
    return player == 0 ? state_.usertotalpoint
                       : GS::Inst->roboDetails.at(player - 1)->playertotalPoint;
  }
  // As the live table: the winner's gain goes into the totals, the robots' into their seats.
  qm::RoundScore SettleRound(const qm::RoundScoreInput& round) override {
    const qm::RoundScore score = qm::ScoreRound(round);
    const int gain = score.gains.at(static_cast<size_t>(score.winner));
    if (score.winner == 0)
      state_.usertotalpoint += gain;
    else
      GS::Inst->roboDetails.at(score.winner - 1)->playertotalPoint += gain;
    return score;
  }
  bool isOklahamaSpade() const override { return state_.isOklahamaSpade; }
  int resultCount() const override { return state_.resultCount; }
  void setResultCount(int count) override { state_.resultCount = count; }
  void SetInputEnabled(bool enabled) override { state_.inputEnabled = enabled; }
  qm::Color seqColor(int index) const override {
    return index == 0 ? qm::Color::Hex(0xFFE39AFF) : qm::Color::Hex(0xA8E6FFFF);
  }
  CardList CurrentUsercards() const override { return state_.userCards; }
  void StartGameRound() override { ++state_.roundsStarted; }

 private:
  TableState& state_;
};

// "L-3:1 K-9": cards with their meld number after the colon, none for an unmatched card.
inline CardList MarkedHand(const std::string& text) {
  CardList hand;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    std::string word =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? text.size() : end + 1;
    if (word.empty()) continue;
    const auto colon = word.find(':');
    CardPtr card = CARD::FromName(word.substr(0, colon));
    card->group_no = colon == std::string::npos ? -1 : std::stoi(word.substr(colon + 1));
    hand.push_back(card);
  }
  return hand;
}

// A headless World with the game state and a settlement screen over a test table.
class RoundScreenTest : public testsupport::AppWorldTest {
 protected:
  void SetUp() override {
    AppWorldTest::SetUp();
    qm::RegisterUiComponents();
    RegisterCore();
    RegisterGinRound();
    qm::Random::Seed(7);
    StartWithGameState();
    State().roundNumber = 1;
    State().betPoint = 100;
    State().boot_amount = 1000;
    State()._gameMode = GameMode::ginrummy;
  }

  static GS& State() { return *GS::Inst; }

  // Seats the user and the robots with their deadwoods (and totals) for this round.
  void Seat(const std::vector<int>& deadwoods, int declarer, std::vector<int> totals = {}) {
    totals.resize(deadwoods.size(), 0);
    GS& gs = State();
    gs.totalPlayer = static_cast<int>(deadwoods.size());
    gs.roboDetails.clear();
    for (size_t seat = 1; seat < deadwoods.size(); ++seat) {
      auto robot = std::make_shared<TablePlayerInfo>();
      robot->_detail = gs.ROBODetails.RoboPlayerDetails.at(seat - 1);
      robot->playerDeadwood = deadwoods[seat];
      robot->playertotalPoint = totals[seat];
      robot->player_cards = MarkedHand("L-1:0 L-2:0 L-3:0 K-9");
      gs.roboDetails.push_back(robot);
    }
    table_.roundDeclare = declarer;
    table_.userdeadwood = deadwoods[0];
    table_.usertotalpoint = totals[0];
    if (table_.userCards.empty()) table_.userCards = MarkedHand("C-5:0 C-6:0 C-7:0 F-2");
  }

  Gin_RoundUI& Open() {
    qm::Node& node = qm::Instantiate(State().roundPrefeb, world_->sceneRoot());
    auto& screen = *node.GetComponent<Gin_RoundUI>();
    screen.UseTable(std::make_unique<FakeTable>(table_));
    return screen;
  }

  // Opens the screen and runs it until the round is scored and its rows are settled.
  Gin_RoundUI& OpenAndScore() {
    Gin_RoundUI& screen = Open();
    EXPECT_TRUE(StepUntil([&] { return screen._targetCell != nullptr; }, 3));
    Step();  // the other rows' deadwood reaches the winner on the next frame
    return screen;
  }

  TableState table_;
};

}  // namespace roundtest
