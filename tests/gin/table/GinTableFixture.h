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
#include "engine/input/EventSystem.h"
#include "engine/resources/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "gin/table/GinTableRegistry.h"
#include "gin/table/Gin_PlayUI.h"
#include "gin/views/Gin_CardCell.h"
#include "platform/Paths.h"
#include "platform/PlayerPrefs.h"
#include "platform/ToastHelper.h"
#include "support/AppWorld.h"

namespace gintest {

// The alert lives in the lobby, above this library; the table only needs its template to build.
class AlertStandIn : public qm::Component {};

// These tests play the table alone: the settlement screen (tested apart) takes itself away as
// soon as the table has made it, and the table clears the round as it does after the screen.
class RoundScreenStandIn : public qm::Component {
 public:
  void OnCreated() override { node().Destroy(); }
};

// A running Gin table in a headless World: the game state as the splash makes it, the table
// opened through LoadPlayScene, and helpers to advance time, touch cards and read the table.
class GinTableTest : public testsupport::AppWorldTest {
 protected:
  void SetUp() override {
    AppWorldTest::SetUp();
    qm::RegisterUiComponents();
    RegisterCore();
    RegisterGinTable();
    if (!qm::ComponentRegistry::Instance().Has("Alert_UI"))
      qm::ComponentRegistry::Instance().Register<AlertStandIn>("Alert_UI");
    if (!qm::ComponentRegistry::Instance().Has("Gin_RoundUI"))
      qm::ComponentRegistry::Instance().Register<RoundScreenStandIn>("Gin_RoundUI");
  }

  // Opens a table and runs it until the first turn has begun.
  Gin_PlayUI& Open(GameMode mode, int players, uint64_t seed = 1,
                   const std::function<void()>& beforeFirstTurn = {}) {
    qm::Random::Seed(seed);
    GS& gs = StartWithGameState();
    gs._gameMode = mode;
    gs.totalPlayer = players;
    gs.boot_amount = 1000;
    gs.betPoint = 50;
    gs.LoadPlayScene();
    EXPECT_TRUE(StepUntil([] { return Gin_PlayUI::Inst != nullptr; }, 3));
    if (beforeFirstTurn) {
      EXPECT_TRUE(StepUntil([] { return Table().OpenCard != nullptr; }, 10));
      beforeFirstTurn();
    }
    EXPECT_TRUE(StepUntil([] { return Table().COUNT() >= 1; }, 15));
    return Table();
  }

  // A two-seat table on the user's turn, after the user has drawn from the stock (passing the
  // open card first when the turn offers it).
  Gin_PlayUI& OpenAndDraw(GameMode mode, uint64_t seed) {
    Gin_PlayUI& table = Open(mode, 2, seed);
    EXPECT_TRUE(UntilUserTurn());
    if (table.IsTableButtonShown(0)) {
      table.OnGamesOptions("pass");
      EXPECT_TRUE(UntilUserTurn());
    }
    table.OnGamesOptions("deck");
    StepFor(1.3f);
    return table;
  }

  static Gin_PlayUI& Table() { return *Gin_PlayUI::Inst; }
  static GS& State() { return *GS::Inst; }
  static TablePlayerInfo& Robot(int k) { return *GS::Inst->roboDetails.at(k - 1); }

  // Until the user may act and input is back on.
  bool UntilUserTurn(float maxSeconds = 40) {
    return StepUntil(
        [] {
          return Table().userTurn() && qm::EventSystem::Current() && !Table().isDistributing();
        },
        maxSeconds);
  }

  static Gin_CardCell* View(const std::string& name) {
    for (Gin_CardCell* view : Table().UserCards)
      if (view->cardName() == name) return view;
    return nullptr;
  }

  // A press and release on a card, with a frame between, as a finger makes it.
  void Tap(const std::string& name) {
    Gin_CardCell* view = View(name);
    ASSERT_NE(view, nullptr) << name;
    const qm::Vec2 at = view->node().worldPosition();
    qm::EventSystem::PointerDown(at);
    Step();
    qm::EventSystem::PointerUp(at);
    Step();
  }

  void Drag(const std::string& name, qm::Vec2 to, int steps = 12) {
    Gin_CardCell* view = View(name);
    ASSERT_NE(view, nullptr) << name;
    const qm::Vec2 from = view->node().worldPosition();
    qm::EventSystem::PointerDown(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      qm::EventSystem::PointerMove(qm::Lerp(from, to, static_cast<float>(i) / steps));
      Step();
    }
    qm::EventSystem::PointerUp(to);
    Step();
  }

  static std::vector<std::string> Hand() { return CardNames(Table().CurrentUsercards()); }
  static size_t Stock() { return Table().StockCount(); }

  static int ToastCount(const std::string& text) {
    int count = 0;
    for (const auto& shown : ToastHelper::Recent()) count += shown == text;
    return count;
  }

  // Gives a robot these cards in place of its hand, in the round and in its seat.
  static void GiveRobotHand(int player, const CardList& cards) {
    Table().round()->ReplaceHand(player, cards);
    Robot(player).player_cards = cards;
  }

  // Gives the user's views these cards, in this order, and rescans the melds.
  static void GiveUserHand(const std::vector<std::string>& names) {
    auto& hand = Table().UserCards;
    ASSERT_EQ(hand.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) hand[i]->SetCard(CARD::FromName(names[i]), true);
    Table().round()->ReplaceHand(qm::GinRound::kUser, Table().CurrentUsercards());
    Table().ClearReassign();
  }
};

}  // namespace gintest
