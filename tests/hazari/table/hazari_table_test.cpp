/*
 * Runs the Hazari table inside a test world, from loading the play scene to the result screen, by
 * stepping the world until a condition holds. The table and its screens are reached through their
 * Inst pointers, so a test waits for the table to exist before it uses it. Quest reports are
 * collected through a hook, and chips are read from the game state. A test that opens several
 * tables stops the world between them, so each run starts anew.
 */
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/CoreRegistration.h"
#include "core/state/GS.h"
#include "core/state/StoredLimits.h"
#include "engine/core/Random.h"
#include "engine/input/KeyInput.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "hazari/rules/HazariLog.h"
#include "hazari/score/Hazari_SoloScoreUI.h"
#include "hazari/score/Hazari_WinUI.h"
#include "hazari/table/HazariTableHooks.h"
#include "hazari/table/HazariTableRegistry.h"
#include "hazari/table/Hazari_PlayUI.h"
#include "hazari/views/Hazari_CardCell.h"
#include "hazari/views/Hazari_Player.h"
#include "platform/Paths.h"
#include "shared/Alert_UI.h"
#include "support/AppWorld.h"

namespace {

using Report = std::tuple<QuestType, int64_t, GameMode>;

class HazariTableTest : public testsupport::AppWorldTest {
 protected:
  static constexpr int64_t kBoot = 1000;

  void SetUp() override {
    AppWorldTest::SetUp();
    SetHazariLogSink([](const std::string&) {});
    qm::RegisterUiComponents();
    RegisterCore();
    RegisterAlert();
    RegisterHazariTable();
    // The hook is global and captures this fixture, so it must not outlive it; TearDown clears it
    // before the base class takes the world down.
    HazariTableHooks::updateQuest = [this](QuestType type, int64_t value, GameMode mode) {
      reports.emplace_back(type, value, mode);
    };
  }
  void TearDown() override {
    HazariTableHooks::updateQuest = nullptr;
    SetHazariLogSink(nullptr);
    AppWorldTest::TearDown();
  }

  Hazari_PlayUI& Open(uint64_t seed, const std::string& userName = "Guest") {
    // Seeded before the scene loads, so that the random draws made while the table is set up are
    // repeatable too.
    qm::Random::Seed(seed);
    GS& gs = StartWithGameState();
    gs.myProfile.UserName = userName;
    gs._gameMode = GameMode::hazari;
    gs.totalPlayer = 4;
    gs.boot_amount = kBoot;
    gs.LoadPlayScene();
    // The scene does not exist right after the load call and needs some steps. The ASSERT macros
    // work in void functions, and this one returns a reference, hence EXPECT.
    EXPECT_TRUE(StepUntil([] { return Hazari_PlayUI::Inst != nullptr; }, 3));
    return *Hazari_PlayUI::Inst;
  }

  bool UntilArranging() {
    return StepUntil([] { return Hazari_PlayUI::Inst->isArrangingCards; }, 30);
  }

  // Continues every round's scoreboard until the result screen shows.
  bool PlayToResult() {
    // The condition also acts: each time it is checked, it presses "next" if the scoreboard is
    // shown, its button is active and the table accepts input. It becomes true once the result
    // screen is up; 3600 bounds the wait.
    return StepUntil(
        [] {
          Hazari_SoloScoreUI* board = Hazari_SoloScoreUI::Inst;
          if (board->shown() && board->continueBtn->activeSelf() &&
              Hazari_PlayUI::Inst->inputEnabled())
            board->OnUIClick("next");
          return Hazari_WinUI::Inst->shown();
        },
        3600);
  }

  std::vector<Report> reports;
};

TEST_F(HazariTableTest, QuestProgressIsReportedAtTheBootOnceAndAtTheUsersWin) {
  int wins = 0;
  for (uint64_t seed : {1, 2, 3, 4}) {
    reports.clear();
    Open(seed);
    // Read after the boot has been taken, so the later difference is the payout alone: 0 after a
    // loss, not minus the boot.
    const int64_t chips = GS::Inst->myProfile.userChip;
    const std::vector<Report> boot = {{QuestType::PlayGame, 1, GameMode::hazari},
                                      {QuestType::PlayGameChips, kBoot, GameMode::ginrummy}};
    EXPECT_EQ(reports, boot);
    ASSERT_TRUE(PlayToResult());
    // More than one round must have been played, or the check that later rounds take no boot would
    // prove nothing.
    EXPECT_GT(GS::Inst->roundNumber, 1);
    std::vector<Report> expected = boot;
    const int64_t won = GS::Inst->myProfile.userChip - chips;
    if (Hazari_WinUI::Inst->isWin) {
      ++wins;
      EXPECT_GT(won, 0);
      expected.emplace_back(QuestType::WonGame, 1, GameMode::hazari);
      expected.emplace_back(QuestType::WonGameChips, won, GameMode::ginrummy);
    } else {
      EXPECT_EQ(won, 0);
    }
    EXPECT_EQ(reports, expected) << "no further boot is taken in later rounds";
    if (seed == 1) {
      // The back key on the result screen takes the player to the lobby, asking nothing. (The
      // lobby's screens are not in this test: an empty stand-in scene takes their place.)
      qm::World::RegisterScene("Dashboard", [](qm::Node&) {});
      // FeedKey returns the node that took the key, which has to be the result screen itself.
      EXPECT_EQ(qm::FeedKey(qm::keys::kEscape), &Hazari_WinUI::Inst->node());
      ASSERT_TRUE(StepUntil([] { return qm::World::Current().sceneName() == "Dashboard"; }, 3));
    }
    StopWorld();
  }
  // The seeds must give both a win and a loss, so that both branches above are really run.
  EXPECT_GT(wins, 0);
  EXPECT_LT(wins, 4);
}

TEST_F(HazariTableTest, AWinNearTheChipCapKeepsTheCapAndTheNextRunReadsIt) {
  // The boot takes the balance down to the cap minus 2000. A win of twice the boot then lands on
  // the cap exactly, and the full pot of 4000 would pass it by 2000 if nothing held it back.
  constexpr int64_t kNearTheCap = limits::kMaxChips - 1000;
  bool won = false;
  // Tries seeds until the user wins; the lost games on the way still check that just the boot is
  // gone.
  for (uint64_t seed = 1; seed <= 8 && !won; ++seed) {
    // The balance is stored before the table opens because the game state reads it from there when
    // it starts.
    Prefs().SetString("userChip", std::to_string(kNearTheCap));
    Prefs().Save();
    Open(seed);
    ASSERT_TRUE(PlayToResult());
    won = Hazari_WinUI::Inst->isWin;
    // Any win brings at least twice the boot back: the cap, never past it.
    EXPECT_EQ(GS::Inst->myProfile.userChip, won ? limits::kMaxChips : kNearTheCap - kBoot);
    EXPECT_EQ(Hazari_PlayUI::Inst->playerData[0]->coinsTxt->text,
              GS::FormatNumber(GS::Inst->myProfile.userChip));
    StopWorld();
  }
  ASSERT_TRUE(won) << "no seed gave the user a win";
  // Closing and reopening the preferences makes the last check rest on the saved balance and not
  // on values still in memory.
  Prefs().Close();
  Prefs().Open(qm::Paths::DataDir());
  EXPECT_EQ(StartWithGameState().myProfile.userChip, limits::kMaxChips);
}

TEST_F(HazariTableTest, ReadyEndsThePhaseOnceAndSortWorksOnlyDuringIt) {
  Hazari_PlayUI& table = Open(6);
  ASSERT_TRUE(UntilArranging());
  StepFor(0.5f);
  // Three requests, two direct and one through the button's name: the first ends the phase and the
  // others must have no effect.
  table.OnReady();
  table.OnReady();
  table.OnGamesOptions("ready");
  EXPECT_FALSE(table.isArrangingCards);
  ASSERT_TRUE(table.round());
  EXPECT_EQ(table.round()->COUNT(), 1);
  StepFor(1.1f);  // the first play is made by now, the second not yet: a second start would
  EXPECT_EQ(table.round()->COUNT(), 1);
  // The names are noted from left to right before the late sort, so any card that moved would show
  // in the comparison.
  std::vector<std::string> hand;
  for (const Hazari_CardCell* cell : table.UserCards) hand.push_back(cell->cardName());
  table.OnGamesOptions("sort");
  StepFor(0.5f);
  std::vector<std::string> after;
  for (const Hazari_CardCell* cell : table.UserCards) after.push_back(cell->cardName());
  EXPECT_EQ(after, hand);
  // A refused sort must not leave the table's input locked.
  EXPECT_TRUE(table.inputEnabled());
}

// The top and bottom edge of a node, in its parent's coordinates (y grows downwards).
std::pair<float, float> VerticalSpan(const qm::Node& node) {
  // The position is the middle of the node, so the edges lie half its height above and below it.
  const float half = node.size().y / 2;
  return {node.localPosition().y - half, node.localPosition().y + half};
}

TEST_F(HazariTableTest, ScoreboardRowsScrollBetweenTheRulesAndNamesAreCutOnCharacters) {
  // The seat cuts long names after 12 characters and the board after 6, each adding three dots.
  // The count is in characters, not bytes: "Zoë Ån" is six characters but eight bytes in UTF-8,
  // and a cut by bytes could split a letter.
  struct Case {
    std::string name, atTheSeat, onTheBoard;
  };
  const std::vector<Case> cases = {
      {"Guest", "Guest", "Guest"},
      {"Émilie", "Émilie", "Émilie"},
      {"Lena Fischer", "Lena Fischer", "Lena F..."},
      {"Diego Alvarez", "Diego Alvarez", "Diego ..."},
      {"Chloe Bennett", "Chloe Bennett", "Chloe ..."},
      {"Zoë Ångström", "Zoë Ångström", "Zoë Ån..."},
      {"Åsa Öberg", "Åsa Öberg", "Åsa Öb..."},
      {"Nora Lindqvist", "Nora Lindqvist", "Nora L..."},
      {"GuesZo ngstrm the Magnif", "GuesZo ngstr...", "GuesZo..."},
      {"Ångström Ångström Ågren", "Ångström Ång...", "Ångstr..."},
      {"WWWWWWWWWW WWWWWWWWWWWWW", "WWWWWWWWWW W...", "WWWWWW..."},
  };
  for (const Case& c : cases) {
    Hazari_PlayUI& table = Open(3, c.name);
    ASSERT_TRUE(UntilArranging());
    EXPECT_EQ(table.playerData[0]->name(), c.atTheSeat) << c.name;
    Hazari_SoloScoreUI& board = *Hazari_SoloScoreUI::Inst;
    ASSERT_FALSE(board.NameTextList.empty());
    EXPECT_EQ(board.NameTextList[0]->text, c.onTheBoard) << c.name;
    const qm::Node& root = board.node();
    // The spans can be compared because they are taken in the same coordinates, which requires the
    // list and both rules to have the same parent. As y grows downwards, the list must start at or
    // below the lower edge of rule1 and end at or above the upper edge of rule2.
    const auto [listTop, listBottom] = VerticalSpan(*root.FindDeep("scroller"));
    EXPECT_GE(listTop, VerticalSpan(*root.FindDeep("rule1")).second)
        << "the list's top row would cover the upper rule";
    EXPECT_LE(listBottom, VerticalSpan(*root.FindDeep("rule2")).first)
        << "a row scrolled to the bottom would stick out over the lower rule";
    StopWorld();
  }
}

}  // namespace
