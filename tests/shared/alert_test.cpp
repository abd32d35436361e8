/*
 * Drives the alert popup through its button command strings in a headless world, then checks
 * toasts, coins, a stored preference and whether the popup is still there. The fixture registers
 * the components first, forces the network to look absent, places the game state and the ads
 * manager in the scene and runs one frame. Tests then call OpenAlert, which also records the node
 * id that AlertGone looks up later.
 */
#include "shared/Alert_UI.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/CoreRegistration.h"
#include "core/state/GS.h"
#include "engine/template/Template.h"
#include "engine/ui/UiComponents.h"
#include "platform/Reachability.h"
#include "platform/ToastHelper.h"
#include "services/ServicesRegistration.h"
#include "services/ads/AdsManager.h"
#include "support/AppWorld.h"
#include "support/LoadedVideo.h"

namespace {

using testsupport::LoadedVideo;

class AlertTest : public testsupport::AppWorldTest {
 protected:
  void SetUp() override {
    AppWorldTest::SetUp();
    qm::RegisterUiComponents();
    RegisterCore();
    RegisterServices();
    RegisterAlert();
    qm::OverrideReachability(false);
    qm::Node& root = StartWorld().sceneRoot();
    root.CreateChild("GS").AddComponent<GS>();
    ads_ = &root.CreateChild("Ads").AddComponent<AdsManager>();
    Step();
  }
  void TearDown() override {
    // The override outlives the world, so it is dropped here or later tests in the same process
    // would run offline too.
    qm::OverrideReachability(std::nullopt);
    AppWorldTest::TearDown();
  }

  Alert_UI& OpenAlert() {
    qm::Node& node = qm::Instantiate(GS::Inst->alertPrefeb, world().sceneRoot());
    auto* alert = node.GetComponentInChildren<Alert_UI>();
    alert->Show("Free Coins", "Watch a video?", {0, 4});
    StepFor(0.8f);  // the opening animation
    // The id is kept because a closed alert's node is destroyed, and a pointer to it could no
    // longer be checked.
    alertId_ = node.id();
    return *alert;
  }
  bool AlertGone() { return qm::Node::FindById(alertId_) == nullptr; }
  static std::string LastToast() {
    auto recent = ToastHelper::Recent();
    return recent.empty() ? "" : recent.back();
  }

  AdsManager* ads_ = nullptr;
  uint64_t alertId_ = 0;
};

TEST_F(AlertTest, WatchWithoutAVideoSaysSoAndKeepsTheAlert) {
  Alert_UI& alert = OpenAlert();
  alert.OnAlertBtnClick("watch");
  StepFor(1);
  EXPECT_EQ(LastToast(), "Reward based video not availble! Try after some times.");
  EXPECT_FALSE(AlertGone());
}

TEST_F(AlertTest, AWatchedVideoPaysOneOfTheRewardAmountsAndCloses) {
  LoadedVideo video;
  ads_->_admob_manager = &video;
  int64_t before = GS::Inst->myProfile.userChip;
  int watchedQuests = 0;
  // The hook is static and captures a local by reference, so it has to be cleared before the test
  // returns.
  Alert_UI::onVideoWatchedQuest = [&] { ++watchedQuests; };
  OpenAlert().OnAlertBtnClick("watch");
  EXPECT_FALSE(AlertGone());  // stays while the video plays
  video.Earn();
  // The test does not fix the amount in advance: it takes the change in balance, then expects that
  // same number among the allowed amounts and in the toast.
  int64_t paid = GS::Inst->myProfile.userChip - before;
  const auto& amounts = Alert_UI::kRewardAmounts;
  EXPECT_NE(std::find(std::begin(amounts), std::end(amounts), paid), std::end(amounts)) << paid;
  EXPECT_EQ(LastToast(), std::to_string(paid) + " coins rewarded.");
  EXPECT_EQ(watchedQuests, 1);
  EXPECT_TRUE(StepUntil([&] { return AlertGone(); }, 1));
  Alert_UI::onVideoWatchedQuest = nullptr;
}

TEST_F(AlertTest, SignInWithoutNetworkToastsAndCloses) {
  OpenAlert().OnAlertBtnClick("gsign");
  EXPECT_EQ(LastToast(), "Please check your internet connection!");
  EXPECT_TRUE(StepUntil([&] { return AlertGone(); }, 1));
}

TEST_F(AlertTest, DecliningPlayGamesIsStoredAtOnce) {
  // Starting from 1 and reading back with a default of -1 tells a stored 0 apart from both the old
  // value and a missing key.
  Prefs().SetInt("playgames", 1);
  OpenAlert().OnAlertBtnClick("gcancel");
  Prefs().Close();  // unsaved changes would be lost here
  Prefs().Open(qm::Paths::DataDir());
  EXPECT_EQ(Prefs().GetInt("playgames", -1), 0);
}

TEST_F(AlertTest, NoClosesAndUnknownCommandsDoNothing) {
  Alert_UI& alert = OpenAlert();
  alert.OnAlertBtnClick("dance");
  StepFor(1);
  EXPECT_FALSE(AlertGone());
  alert.OnAlertBtnClick("no");
  EXPECT_TRUE(StepUntil([&] { return AlertGone(); }, 1));
}

}  // namespace
