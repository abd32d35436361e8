#include <gtest/gtest.h>

#include <cmath>

#include "core/state/StoredLimits.h"
#include "core/state/StoredRecords.h"
#include "engine/input/KeyInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gin/table/GinTableHooks.h"
#include "hazari/table/HazariTableHooks.h"
#include "lobby/daily/TimerController.h"
#include "lobby/dashboard/LobbyFixture.h"
#include "lobby/dashboard/LobbyHooks.h"
#include "lobby/progression/RegisterProgression.h"
#include "lobby/quests/AchievManager.h"
#include "lobby/quests/QuestPopupUI.h"
#include "lobby/rules/QuestRules.h"
#include "lobby/wheel/FreeRoulleteUI.h"
#include "lobby/wheel/SpinWheel.h"
#include "platform/Log.h"
#include "services/ads/AdsManager.h"
#include "support/Buttons.h"
#include "support/ProgressionHooks.h"
#include "support/LoadedVideo.h"

namespace lobbytest {
namespace {

using testsupport::LoadedVideo;

// Quests are looked up by id because their position in the list differs from it. The result refers
// into the list, and a missing id throws, which fails the test instead of reading a wrong quest.
const QuestVo& ById(const std::vector<QuestVo>& list, int32_t id) {
  for (const auto& q : list)
    if (q.id == id) return q;
  throw std::out_of_range("no quest");
}

// The lobby with the quest manager, the launch timer and an ad service kept beside the state.
class ProgressionTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    RegisterProgression();
  }
  void TearDown() override {
    LobbyTest::TearDown();
    // The hooks are static and would outlast the fixture, so they are unplugged once the base has
    // finished its own tear-down.
    testsupport::UnplugProgressionHooks();
  }

  // The kept services as the splash makes them; the stored version read by the state first.
  void StartServices() {
    qm::Node& kept = world().sceneRoot().CreateChild("Progression");
    kept.AddComponent<AchievManager>();
    kept.AddComponent<TimerController>();
    ads_ = &kept.AddComponent<AdsManager>();
    ads_->_admob_manager = &video_;
    Step();
  }

  static qm::Button* ButtonFor(const std::string& command) {
    return testsupport::ButtonFor(command);
  }
  // Checks that the button is there and enabled before clicking, so a test cannot pass through a
  // button the player could not use. A failed ASSERT leaves this helper only; the calling test
  // runs on.
  void Press(const std::string& command) {
    qm::Button* button = ButtonFor(command);
    ASSERT_NE(button, nullptr) << command;
    ASSERT_TRUE(button->interactable()) << command;
    button->Click();
  }
  // Needs the free wheel's screen to be open. The wait lets the offer appear, and Earn() plays the
  // part of the viewer who watched to the end.
  void WatchVideo() {
    Press("watchAds");
    StepFor(0.8f);
    Press("watch");
    video_.Earn();
    StepFor(0.5f);
  }

  LoadedVideo video_;
  AdsManager* ads_ = nullptr;
};

TEST_F(ProgressionTest, TablesReportThroughTheHooksUnderTheirTableTypes) {
  StartServices();
  GS& gs = State();
  ASSERT_EQ(gs.DailyQuests.size(), 8u);
  // Both tables feed the same lists. Quest 3 ends at 1 because the Hazari win is left out, and
  // quest 6 adds the chips of both tables: 3000 + 1200 = 4200, in the daily and the milestone list
  // alike.
  GinTableHooks::UpdateQuest(QuestType::WonGame, 1, GameMode::ginrummy);
  GinTableHooks::UpdateQuest(QuestType::WonGameChips, 3000, GameMode::ginrummy);
  // A Hazari win counts its chips but not as a win of "Won Any 5 Games".
  HazariTableHooks::UpdateQuest(QuestType::WonGame, 1, GameMode::hazari);
  HazariTableHooks::UpdateQuest(QuestType::WonGameChips, 1200, GameMode::ginrummy);
  HazariTableHooks::UpdateQuest(QuestType::PlayGame, 1, GameMode::hazari);
  EXPECT_EQ(ById(gs.DailyQuests, 3).AchievedValue, 1);
  EXPECT_EQ(ById(gs.mileStoneQuests, 3).AchievedValue, 1);
  EXPECT_EQ(ById(gs.DailyQuests, 6).AchievedValue, 4200);
  EXPECT_EQ(ById(gs.mileStoneQuests, 6).AchievedValue, 4200);
  EXPECT_EQ(ById(gs.DailyQuests, 7).AchievedValue, 1);
}

TEST_F(ProgressionTest, AnUpdateMergesNewDefinitionsAndTheSameVersionLeavesTheLists) {
  struct Case {
    const char* version;
    size_t dailyAfter;
    int64_t oklahomaTarget;
  };
  // Stored version 0.9 is older, so the merge brings back the removed quest (7 to 8) and resets
  // the target from 99 to 20. Version 1.0 is the current one, so 7 quests and the 99 stay. The
  // progress of 4 survives in both cases.
  for (const Case& c : {Case{"0.9", 8, 20}, Case{"1.0", 7, 99}}) {
    QuestData stored = qm::MakeQuests();
    stored.DailyQuest.erase(stored.DailyQuest.begin());  // id 7 came later
    stored.DailyQuest[2].TargetValue = 99;               // id 2, changed since
    stored.DailyQuest[2].AchievedValue = 4;
    StopWorld();  // saves what it holds, so the store is written after
    Prefs().SetString("Quest", qm::ToJsonText(stored));
    Prefs().SetString("version", c.version);
    // A fresh start reads the store that was just written; the services come after it, when the
    // state has already seen the stored version.
    StartWithGameState();
    StartServices();
    const GS& gs = State();
    EXPECT_EQ(gs.DailyQuests.size(), c.dailyAfter) << c.version;
    EXPECT_EQ(ById(gs.DailyQuests, 2).TargetValue, c.oklahomaTarget) << c.version;
    EXPECT_EQ(ById(gs.DailyQuests, 2).AchievedValue, 4) << c.version;
  }
}

TEST_F(ProgressionTest, AVideoUnlocksOneSpinEachTimeAndTheWheelPaysIt) {
  StartServices();
  OpenLobby(10000);
  Press("getchips");
  StepFor(0.6f);
  ASSERT_NE(FreeRoulleteUI::Inst, nullptr);
  // Without a video there is no spin button; it takes the place of the offer only after the
  // reward.
  EXPECT_EQ(ButtonFor("spin"), nullptr);

  for (int visit = 1; visit <= 2; ++visit) {
    const int64_t before = State().myProfile.userChip;
    WatchVideo();
    EXPECT_EQ(State().myProfile.userChip, before) << "the video pays no chips here";
    // Quest 4 counts the videos watched, so it rises by one on each visit.
    EXPECT_EQ(ById(State().DailyQuests, 4).AchievedValue, visit);
    EXPECT_EQ(ButtonFor("watchAds"), nullptr);
    Press("spin");
    SpinWheel& wheel = *SpinWheel::Inst;
    EXPECT_FALSE(wheel.spinBTN->interactable());
    // The prize is paid when the wheel stops, so the balance is compared only after that.
    ASSERT_TRUE(StepUntil([&] { return !wheel.spinning(); }, 6));
    EXPECT_EQ(State().myProfile.userChip, before + wheel.prizeValue);
    EXPECT_EQ(ToastHelper::Recent().back(),
              std::to_string(wheel.prizeValue) + " added to your account.");
    EXPECT_EQ(DashboardUI::Inst->userChip->text, GS::FormatNumber(State().myProfile.userChip));
    EXPECT_NE(ButtonFor("watchAds"), nullptr);  // the offer is back
  }
  EXPECT_TRUE(FreeRoulleteUI::Inst->isSpin);
}

TEST_F(ProgressionTest, PrizeLabelsLieOnTheWheelFaceBetweenTheSpinButtonAndTheRim) {
  StartServices();
  OpenLobby();
  Press("getchips");
  StepFor(0.6f);
  ASSERT_NE(SpinWheel::Inst, nullptr);
  const qm::Node& wheel = *SpinWheel::Inst->node().FindDeep("wheel");
  const float radius = wheel.size().x / 2;
  constexpr float kRimStarts = 0.85f;  // of the radius, in the wheel's art
  const float button = SpinWheel::Inst->node().FindDeep("spinBTN")->size().x / 2;
  ASSERT_EQ(SpinWheel::Inst->prizeTexts.size(), 8u);
  for (const qm::Text* label : SpinWheel::Inst->prizeTexts) {
    const qm::Vec2 at = label->node().localPosition();
    // The label's centre is taken as a distance from the wheel's centre, and half its width is
    // laid along the radius, which gives the label's outer and inner ends.
    const float out = std::hypot(at.x, at.y), half = label->node().size().x / 2;
    EXPECT_LE(out + half, kRimStarts * radius) << label->text << " runs onto the rim";
    EXPECT_GE(out - half, button) << label->text << " runs under the spin button";
  }
}

TEST_F(ProgressionTest, ClosingTheSpinnerAsksForAnInterstitialOnlyAfterAVideo) {
  StartServices();
  for (bool watched : {false, true}) {
    OpenLobby();
    Press("getchips");
    StepFor(0.6f);
    if (watched) WatchVideo();
    // Remembers how long the log was, so that only lines written by this closing are searched and
    // not those of an earlier round.
    const size_t logged = qm::Log::Recent().size();
    Press("close");
    StepFor(0.6f);
    EXPECT_EQ(FreeRoulleteUI::Inst, nullptr);
    const auto recent = qm::Log::Recent();
    const bool asked = std::find(recent.begin() + static_cast<long>(logged), recent.end(),
                                 "I: OnInterstitial_CloseCallback ") != recent.end();
    EXPECT_EQ(asked, watched);
  }
}

TEST_F(ProgressionTest, ClaimPaysTheBonusShownInSixtyFourBitsAndTellsWhatWasAdded) {
  StartServices();
  GS& gs = State();
  struct Case {
    int64_t balance, bonus, added;
  };
  // 5,000,000,000 does not fit in 32 bits, whose unsigned limit is 4,294,967,295. In the last row
  // only 1000 chips are left below the cap, so 1000 is paid and the toast must say 1000, not the
  // full bonus.
  const Case cases[] = {
      {1000, 2000, 2000},
      {1000, 5'000'000'000, 5'000'000'000},             // past 32 bits, as an edited store can hold
      {limits::kMaxChips - 1000, 2'000'000'000, 1000},  // the cap takes only what fits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bonus);
    // The entry at index 6 is the one that the button calls claim:5. It is held by reference, so
    // the claim's effect on isCompleted shows here.
    QuestVo& bet = gs.DailyQuests[6];
    bet.AchievedValue = bet.TargetValue;
    bet.isCompleted = false;
    bet.Bonus = c.bonus;
    OpenLobby(c.balance);
    Press("quest");
    StepFor(0.7f);
    Press("claim:5");
    // The chips are there right after the click. The same check after four seconds shows that the
    // popup's closing does not pay a second time.
    EXPECT_EQ(gs.myProfile.userChip, c.balance + c.added);
    EXPECT_TRUE(bet.isCompleted);
    StepFor(4);
    EXPECT_EQ(QuestPopupUI::Inst, nullptr);
    EXPECT_EQ(gs.myProfile.userChip, c.balance + c.added);
    EXPECT_EQ(ToastCount(std::to_string(c.added) + " chips added to your account."), 1);
  }
  // Left before the popup finished closing: paid once all the same.
  QuestVo& bet = gs.DailyQuests[6];
  bet.AchievedValue = bet.TargetValue;
  bet.isCompleted = false;
  OpenLobby(1000);
  Press("quest");
  StepFor(0.7f);
  Press("claim:5");
  StepFor(0.1f);
  // OpenLobby sets the chips, so it is given the present balance; any other number would wipe out
  // the payment under test.
  OpenLobby(gs.myProfile.userChip);
  StepFor(3);
  // The bonus is still the 2,000,000,000 of the last row, so the balance must be 2,000,001,000.
  EXPECT_EQ(gs.myProfile.userChip, 1000 + bet.Bonus);
  EXPECT_EQ(QuestPopupUI::Inst, nullptr);
}

// The screen fades out for half a second after "close" or the back key, and the wheel turns on
// meanwhile: a spin that stops before the screen is gone pays, one that stops later does not.
TEST_F(ProgressionTest, ASpinThatStopsWhileItsScreenFadesOutPays) {
  StartServices();
  struct Case {
    bool daily;
    bool backKey;
    float leftToTurn;  // seconds of the spin still to go when the screen is closed
    bool paid;
  };
  // The fade takes 0.5 s: a spin with 0.3 s to go stops inside it and pays, one with 1.0 s to go
  // outlives the screen and does not.
  const Case cases[] = {
      {true, false, 0.3f, true}, {true, true, 0.3f, true},   {false, false, 0.3f, true},
      {false, true, 0.3f, true}, {true, false, 1.0f, false}, {false, false, 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.daily ? "daily" : "free") << (c.backKey ? " key " : " ") << c.leftToTurn);
    // The flag is captured by value, because the hook can still be called after this row's loop
    // variable is gone.
    LobbyHooks::isNewDay = [daily = c.daily] { return daily; };
    OpenLobby(10000);
    // On a new day the daily wheel opens by itself within this wait; otherwise the free wheel is
    // reached through its button and a video.
    StepFor(1.1f);
    if (!c.daily) {
      Press("getchips");
      StepFor(0.6f);
      WatchVideo();
    }
    ASSERT_NE(SpinWheel::Inst, nullptr);
    const int64_t before = State().myProfile.userChip;
    Press("spin");
    SpinWheel& wheel = *SpinWheel::Inst;
    // 4 x randomTime time units at 20 a second.
    StepFor(static_cast<float>(wheel.randomTime) / 5.f - c.leftToTurn);
    // With randomTime at 20 the spin would last 4 s and this point would be 3.7 s in. Had the
    // wheel stopped already, the case would say nothing about closing.
    ASSERT_TRUE(wheel.spinning());
    // The target is read now, while the wheel still exists; closing the screen destroys it.
    const int32_t prize = wheel.prize[static_cast<size_t>(wheel.DescribeState()["target"])];
    const std::string toast = std::to_string(prize) + " added to your account.";
    // Two rows may draw the same prize, so toasts are compared by how many were added.
    const long toastsBefore = ToastCount(toast);
    if (c.backKey) {
      qm::FeedKey(qm::keys::kEscape);
    } else {
      Press("close");
    }
    // Covers the fade and the longest remaining spin, so a late prize would have had time to show
    // up.
    StepFor(1.5f);
    EXPECT_EQ(SpinWheel::Inst, nullptr) << "the screen is gone";
    EXPECT_EQ(State().myProfile.userChip, before + (c.paid ? prize : 0));
    EXPECT_EQ(ToastCount(toast) - toastsBefore, c.paid ? 1 : 0);
  }
}

}  // namespace
}  // namespace lobbytest
