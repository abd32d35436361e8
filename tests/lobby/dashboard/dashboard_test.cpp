/*
 * Runs the lobby screen in a headless world and checks its buttons, start-up notices, badges,
 * labels and coin animation. A test sets up the shared game state, loads the lobby with OpenLobby,
 * presses a button by its command string and then looks for the outcome in the popup, an alert,
 * the toasts, the clipboard or the log. OpenLobby overwrites the chip balance and can be called
 * again to stand for a return to the lobby. The state outlives those scene loads, which the tests
 * on first starts and on the quest bonus depend on.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/state/StoredLimits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/dashboard/LobbyFixture.h"
#include "lobby/dashboard/LobbyHooks.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "services/ads/AdsManager.h"

namespace lobbytest {
namespace {

constexpr const char* kNotEnough = "You do not have enough coins to play!";
constexpr const char* kPlayGamesNotice =
    "Google play games required for save your game progress and data.";

// command is the string the lobby button passes to OnDashboardBtnClick, and opens tells whether
// the selection popup or the warning is expected.
struct TableCase {
  int64_t chips;
  const char* command;
  bool opens;
};

class TableButtonTest : public LobbyTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(TableButtonTest, OpensTheSelectionOnlyWithinTheChipThreshold) {
  DashboardUI& lobby = OpenLobby(GetParam().chips);
  lobby.OnDashboardBtnClick(GetParam().command);
  Step();
  EXPECT_EQ(PopupOpen(), GetParam().opens);
  Alert_UI* alert = OpenAlert();
  // Exactly one of the two must appear: the popup without an alert, or the alert without the
  // popup.
  ASSERT_EQ(alert != nullptr, !GetParam().opens);
  if (alert) {
    EXPECT_EQ(alert->Title->text, "Alert");
    EXPECT_EQ(alert->Msg->text, kNotEnough);
    EXPECT_TRUE(alert->ButtonObjs[1]->activeSelf());
  }
}

// The two games have different thresholds. Gin refuses 2,500 chips and accepts 2,505, while hazari
// accepts 2,500 and refuses 500.
INSTANTIATE_TEST_SUITE_P(Thresholds, TableButtonTest,
                         ::testing::Values(TableCase{2500, "ginrummy", false},
                                           TableCase{2500, "hazari", true},
                                           TableCase{2505, "ginrummy", true},
                                           TableCase{2505, "hazari", true},
                                           TableCase{500, "hazari", false}));

struct QuickCase {
  int64_t chips;
  int64_t boot;
};

class QuickPlayTest : public LobbyTest, public ::testing::WithParamInterface<QuickCase> {};

TEST_P(QuickPlayTest, SeatsFourAtTheHighestBootTheChipsCoverFiveTimes) {
  DashboardUI& lobby = OpenLobby(GetParam().chips);
  lobby.OnDashboardBtnClick("playNow");
  EXPECT_EQ(State()._gameMode, GameMode::hazari);
  EXPECT_EQ(State().boot_amount, GetParam().boot);
  EXPECT_EQ(State().totalPlayer, 4);
  EXPECT_TRUE(State().node().IsInvoking("LoadPlayScene"));
  // Quick play goes straight to the table, so neither the selection popup nor a warning is
  // involved.
  EXPECT_EQ(OpenAlert(), nullptr);
}

// With 1,000,000 chips a boot of 200,000 would need all of them for five times the boot, and quick
// play drops to 150,000; one chip more is enough for 200,000. With 600 chips no boot is covered
// five times, and the smallest one is used.
INSTANTIATE_TEST_SUITE_P(Boots, QuickPlayTest,
                         ::testing::Values(QuickCase{600, 500}, QuickCase{1000000, 150000},
                                           QuickCase{1000001, 200000}));

// Holding exactly the smallest boot is not enough, whereas 600 chips in the cases above are.
TEST_F(LobbyTest, QuickPlayWithoutChipsForTheSmallestBootOnlyWarns) {
  DashboardUI& lobby = OpenLobby(500);
  lobby.OnDashboardBtnClick("playNow");
  EXPECT_FALSE(State().node().IsInvoking("LoadPlayScene"));
  ASSERT_NE(OpenAlert(), nullptr);
  EXPECT_EQ(OpenAlert()->Msg->text, kNotEnough);
}

TEST_F(LobbyTest, PlayGamesNoticeOnTheFirstSixthAndEleventhStart) {
  std::vector<int> noticed;
  for (int start = 1; start <= 11; ++start) {
    // Loading the lobby clears this flag, so it must be raised again for each round to count as a
    // start from the splash.
    State().fromSplash = true;
    const long before = ToastCount(kPlayGamesNotice);
    OpenLobby();
    if (ToastCount(kPlayGamesNotice) > before) noticed.push_back(start);
  }
  // The notice returns after every five starts: 1, then 6, then 11. The counter is kept in the
  // player preferences and goes on rising between notices.
  EXPECT_EQ(noticed, (std::vector<int>{1, 6, 11}));
  EXPECT_EQ(qm::PlayerPrefs::Instance().GetInt("GplusCount"), 11);
}

TEST_F(LobbyTest, ReturningToTheLobbySkipsTheFirstStartCheck) {
  OpenLobby();
  EXPECT_FALSE(State().fromSplash);
  OpenLobby();
  // Still 1 after two lobbies, because the second load found fromSplash already cleared.
  EXPECT_EQ(qm::PlayerPrefs::Instance().GetInt("GplusCount"), 1);
}

// Counts the log lines written when the banner is hidden. Callers compare two counts, so lines
// from earlier lobbies do not matter.
long BannerHidings() {
  const auto lines = qm::Log::Recent();
  return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("ADMOB_BannerVisibility False True") != std::string::npos;
  });
}

TEST_F(LobbyTest, ReturningFromATableHidesTheBannerElevenTimesOverFiveSeconds) {
  world_->sceneRoot().CreateChild("AdsManager").AddComponent<AdsManager>();
  OpenLobby();  // the first lobby of the run makes its first-start check instead
  const long before = BannerHidings();
  OpenLobby();
  // One hiding happens at once and the others follow half a second apart. By 4.9 seconds those at
  // 0 to 4.5 seconds make 10, the one at 5 seconds is the eleventh, and the last wait proves that
  // the repetition ends.
  EXPECT_EQ(BannerHidings() - before, 1);
  StepFor(4.9f);
  EXPECT_EQ(BannerHidings() - before, 10);
  StepFor(0.2f);
  EXPECT_EQ(BannerHidings() - before, 11);
  StepFor(2);
  EXPECT_EQ(BannerHidings() - before, 11);
}

TEST_F(LobbyTest, ShowsTheProfileAndHidesBadgesWithoutAQuestManager) {
  State().myProfile.UserName = "Mira";
  DashboardUI& lobby = OpenLobby(1234567);
  EXPECT_EQ(lobby.userName->text, "Mira");
  EXPECT_EQ(lobby.userChip->text, "1.23M");
  // The badge is the parent of the count text, so its node is the one that is switched off.
  EXPECT_FALSE(lobby.questCountText->node().parent()->activeSelf());
  EXPECT_FALSE(lobby.achievemnentCount->node().parent()->activeSelf());
}

TEST_F(LobbyTest, BadgesShowReadyQuestsOnceAQuestManagerCounts) {
  // The hooks stand in for a quest manager and must be in place before the lobby loads. They are
  // static, so they are cleared right afterwards to keep them from reaching other tests.
  LobbyHooks::questCount = [] { return 2; };
  LobbyHooks::achievementCount = [] { return 0; };
  DashboardUI& lobby = OpenLobby();
  LobbyHooks::questCount = nullptr;
  LobbyHooks::achievementCount = nullptr;
  EXPECT_TRUE(lobby.questCountText->node().parent()->activeSelf());
  EXPECT_EQ(lobby.questCountText->text, "2");
  // A count of zero hides the badge even though a hook supplied it.
  EXPECT_FALSE(lobby.achievemnentCount->node().parent()->activeSelf());
}

TEST_F(LobbyTest, FeatureButtonsShowOnlyWhereTheirScreensExist) {
  DashboardUI& lobby = OpenLobby();
  // The listed names are the same command strings that OnDashboardBtnClick takes.
  const qm::Json shown = lobby.DescribeState()["buttons"];
  for (const char* command : {"ginrummy", "setting", "miniGame", "getchips", "leaderboard", "share",
                              "rate", "moregame"}) {
    EXPECT_NE(std::find(shown.begin(), shown.end(), command), shown.end()) << command;
  }
  // Without a quest manager the quest buttons stay hidden.
  for (const char* command : {"quest", "achievements"}) {
    EXPECT_EQ(std::find(shown.begin(), shown.end(), command), shown.end()) << command;
  }
}

TEST_F(LobbyTest, LeaderboardWithoutSignInAsksToSignIn) {
  DashboardUI& lobby = OpenLobby();
  lobby.OnDashboardBtnClick("leaderboard");
  ASSERT_NE(OpenAlert(), nullptr);
  EXPECT_EQ(OpenAlert()->Title->text, "Leaderboard");
  EXPECT_EQ(OpenAlert()->Msg->text,
            "Please sign in with google play services for access leaderboard.");
  // This question uses buttons 6 and 7 of the alert, unlike the plain warnings, which show button
  // 1.
  EXPECT_TRUE(OpenAlert()->ButtonObjs[6]->activeSelf());
  EXPECT_TRUE(OpenAlert()->ButtonObjs[7]->activeSelf());
}

TEST_F(LobbyTest, ShareCopiesTheMessageWithTheStoreLink) {
  DashboardUI& lobby = OpenLobby();
  lobby.OnDashboardBtnClick("share");
  EXPECT_EQ(qm::Links::ClipboardText(), State()._shareTxt + State().androidAppLink);
  EXPECT_EQ(ToastHelper::Recent().back(), "Share message copied to the clipboard.");
}

// Here no browser opens (launching is off, as without a display): the address is copied and told.
TEST_F(LobbyTest, RateAndMoreGamesWithoutABrowserCopyAndShowTheAddress) {
  DashboardUI& lobby = OpenLobby();
  qm::Links::SetLaunchEnabled(false);
  for (const char* command : {"rate", "moregame"}) {
    lobby.OnDashboardBtnClick(command);
    const std::string address = qm::Links::ClipboardText();
    EXPECT_EQ(address,
              command == std::string("rate") ? State().androidAppLink : State().getStoreURL());
    EXPECT_EQ(ToastHelper::Recent().back(), GS::kNoBrowser + address) << command;
  }
  // The launch switch is global, so it is turned on again for the tests that follow.
  qm::Links::SetLaunchEnabled(true);
}

TEST_F(LobbyTest, QuestBonusIsCreditedAtOnceAndKeptWhenTheLobbyIsLeft) {
  DashboardUI& lobby = OpenLobby(50000);
  lobby.PathAnimation(1000, lobby._questpath, true);
  // The whole bonus is in the balance before any coin has moved; the animation is for show and
  // must not be what pays.
  EXPECT_EQ(State().myProfile.userChip, 51000);
  StepFor(1.45f);
  int coins = 0;
  // Flying coins are direct children of the dashboard node and are recognised by their name.
  for (const auto& child : lobby.node().children()) coins += child->name() == "Coin";
  EXPECT_EQ(coins, 14);

  // The current balance is passed on because OpenLobby sets the chips itself, and its default of
  // 50,000 would wipe out the bonus under test.
  OpenLobby(State().myProfile.userChip);  // leaves the lobby mid-animation
  StepFor(1);
  EXPECT_EQ(State().myProfile.userChip, 51000);
  EXPECT_EQ(DashboardUI::Inst->userChip->text, "51,000");
  EXPECT_EQ(ToastHelper::Recent().back(), "1000 chips added to your account.");
}

// The widest balance there is (the lowest, written out in full) stays in its label, and the
// label ends before the "+" beside it.
TEST_F(LobbyTest, TheChipLabelEndsBeforeThePlusButtonWhateverTheBalance) {
  DashboardUI& lobby = OpenLobby(-limits::kMaxChips);
  EXPECT_EQ(lobby.userChip->text, "-1,000,000,000,000,000");
  const qm::Node& label = lobby.userChip->node();
  const qm::Node& plus = *lobby.node().FindDeep("getchipsPlus");
  // A node's position is its centre, so half the scaled width leads to the edge. A label at x 100
  // that is 80 wide at scale 0.5 ends at 120.
  const float labelRight = label.worldPosition().x + label.size().x * label.worldScale().x / 2;
  const float plusLeft = plus.worldPosition().x - plus.size().x * plus.worldScale().x / 2;
  EXPECT_LT(labelRight, plusLeft);
  EXPECT_TRUE(lobby.userChip->style.shrinkToFit) << "a balance wider than the label must shrink";
}

// The paths are curves sampled at 20 points. They begin at the first reference node and end at the
// last, within half a unit.
TEST_F(LobbyTest, CoinPathsRunFromTheQuestButtonsToTheChips) {
  DashboardUI& lobby = OpenLobby();
  ASSERT_EQ(lobby._questpath.size(), 20u);
  ASSERT_EQ(lobby._achievpath.size(), 20u);
  const qm::Vec2 chips = lobby._curvequestRef[3]->worldPosition();
  EXPECT_NEAR(lobby._questpath.back().x, chips.x, 0.5f);
  EXPECT_NEAR(lobby._questpath.back().y, chips.y, 0.5f);
  EXPECT_NEAR(lobby._achievpath.front().x, lobby._curveAchevRef[0]->worldPosition().x, 0.5f);
}

}  // namespace
}  // namespace lobbytest
