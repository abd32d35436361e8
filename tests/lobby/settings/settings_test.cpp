/*
 * Drives the settings popup as a player would: it is opened from the dashboard, its buttons are
 * pressed by name, and time is stepped by hand so that label refreshes and fades can run. Results
 * are read from the popup's nodes, the shared lobby state, the stored preferences and the
 * process-wide audio and vibration counters. Because those counters outlive a popup, the tests
 * compare them with a value taken beforehand.
 */
#include <gtest/gtest.h>

#include "engine/input/KeyInput.h"
#include "engine/template/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/dashboard/LobbyFixture.h"
#include "lobby/settings/SettingUI.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Reachability.h"
#include "platform/Vibration.h"
#include "shared/HowToPlayUI.h"

namespace lobbytest {
namespace {

class SettingsTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    RegisterSettings();
  }
  void TearDown() override {
    // The override is global, so it is lifted here; otherwise the connection forced by the Play
    // Games test would carry over into later tests.
    qm::OverrideReachability(std::nullopt);
    LobbyTest::TearDown();
  }

  // Opens the popup through the dashboard button and steps twice before reading the instance. The
  // closing test calls it once per pass, so it must work again after an earlier popup is gone.
  SettingUI& OpenSettings() {
    OpenLobby().OnDashboardBtnClick("setting");
    Step();
    Step();
    EXPECT_NE(SettingUI::Inst, nullptr);
    return *SettingUI::Inst;
  }
};

TEST_F(SettingsTest, OpensWithTheSwitchesTheVersionAndThePlayGamesLabel) {
  // The state is changed before the popup opens, so this checks that the switches are set from it
  // on opening.
  State().isVibrateOn = false;
  SettingUI& settings = OpenSettings();
  EXPECT_TRUE(settings.SoundOnOff->activeSelf());
  EXPECT_FALSE(settings.VibrateOnOff->activeSelf());
  EXPECT_EQ(settings.versionNumber->text, std::string("Ver : ") + GS::kAppVersion);
  EXPECT_EQ(settings.gPlusText->text, "CONNECT");
  // Play Games connecting while the popup is open shows within a second.
  Prefs().SetInt("playgames", 1);
  StepFor(1.1f);
  EXPECT_EQ(settings.gPlusText->text, "CONNECTED");
}

TEST_F(SettingsTest, SoundOffSilencesEveryLaterEffectAndIsStoredAtOnce) {
  SettingUI& settings = OpenSettings();
  qm::AudioPlayer& player = qm::AudioPlayer::Instance();
  settings.OnSettingBtnClick("sound");
  EXPECT_FALSE(State().isSoundOn);
  EXPECT_FALSE(settings.SoundOnOff->activeSelf());
  EXPECT_TRUE(player.muted());
  // The fallback is the opposite of the expected value, here and in the similar checks, so a key
  // that was not written fails the test.
  EXPECT_EQ(Prefs().GetInt("sound", 1), 0);
  // Taken after the sound press, so the two presses that follow, one in the popup and one on the
  // dashboard, must leave the count unchanged while muted.
  const int plays = player.playCount();
  settings.OnSettingBtnClick("vibrate");
  DashboardUI::Inst->OnDashboardBtnClick("rate");
  EXPECT_EQ(player.playCount(), plays);

  settings.OnSettingBtnClick("sound");
  EXPECT_TRUE(State().isSoundOn);
  EXPECT_FALSE(player.muted());
  EXPECT_EQ(Prefs().GetInt("sound", 0), 1);
  settings.OnSettingBtnClick("vibrate");
  EXPECT_GT(player.playCount(), plays);
}

TEST_F(SettingsTest, VibrationSwitchIsStoredAndBuzzesWhenTurnedOn) {
  SettingUI& settings = OpenSettings();
  const int buzzes = qm::Vibration::count();
  settings.OnSettingBtnClick("vibrate");
  EXPECT_FALSE(State().isVibrateOn);
  EXPECT_FALSE(settings.VibrateOnOff->activeSelf());
  EXPECT_EQ(Prefs().GetInt("vibrate", 1), 0);
  EXPECT_EQ(qm::Vibration::count(), buzzes);
  settings.OnSettingBtnClick("vibrate");
  EXPECT_TRUE(settings.VibrateOnOff->activeSelf());
  EXPECT_EQ(qm::Vibration::count(), buzzes + 1);
}

TEST_F(SettingsTest, HelpOpensTheInAppRulesEvenWithARulesPage) {
  SettingUI& settings = OpenSettings();
  State().RuleURL = "https://example.org/rules";
  settings.OnSettingBtnClick("help");
  ASSERT_NE(HowToPlayUI::Inst, nullptr);
  EXPECT_TRUE(HowToPlayUI::Inst->node().IsDescendantOf(settings.node()));
  const auto log = qm::Log::Recent();
  // The rules address is set, so the log is searched for the line that opening it would leave; the
  // popup under the settings node must be the only result.
  EXPECT_EQ(std::find(log.begin(), log.end(), "I: OpenURL: https://example.org/rules"), log.end());
}

TEST_F(SettingsTest, PlayGamesDisconnectsWhenConnectedAndSignsInOtherwise) {
  int signIns = 0;
  State().onAuthenticateGplus = [&signIns] { ++signIns; };
  qm::OverrideReachability(true);
  Prefs().SetInt("playgames", 1);
  SettingUI& settings = OpenSettings();
  settings.OnSettingBtnClick("gplus");
  EXPECT_EQ(Prefs().GetInt("playgames", 1), 0);
  EXPECT_EQ(signIns, 0);
  settings.OnSettingBtnClick("gplus");
  EXPECT_EQ(signIns, 1);
  StepFor(1.1f);
  EXPECT_EQ(settings.gPlusText->text, "CONNECT");
}

TEST_F(SettingsTest, CloseAndTheBackKeyFadeOutAndDestroyThePopup) {
  // Both ways out must end alike. Closing is flagged at once, but the instance is cleared only
  // after the fade, so time is stepped before checking it.
  for (bool byKey : {false, true}) {
    SettingUI& settings = OpenSettings();
    if (byKey) {
      EXPECT_EQ(qm::FeedKey(qm::keys::kEscape), &settings.node());
    } else {
      settings.OnSettingBtnClick("close");
    }
    EXPECT_TRUE(settings.closing());
    StepFor(0.7f);
    EXPECT_EQ(SettingUI::Inst, nullptr) << (byKey ? "Escape" : "close");
  }
}

TEST_F(SettingsTest, BackKeyClosesTheTopmostPopupFirst) {
  SettingUI& settings = OpenSettings();
  auto& alert = *qm::Instantiate(State().alertPrefeb, settings.node()).GetComponent<Alert_UI>();
  alert.Show("Alert", "over the settings", {1});
  Step();
  // The key goes to one popup per press and returns the node that took it. The alert lies over the
  // settings, so it closes first and the settings must not start closing yet.
  EXPECT_EQ(qm::FeedKey(qm::keys::kEscape), &alert.node());
  EXPECT_FALSE(settings.closing());
  // Gives the alert time to go away, so that the next press reaches the settings.
  StepFor(0.4f);
  EXPECT_EQ(qm::FeedKey(qm::keys::kEscape), &settings.node());
  StepFor(0.7f);
  EXPECT_EQ(SettingUI::Inst, nullptr);
  EXPECT_EQ(qm::FeedKey(qm::keys::kEscape), nullptr);  // the lobby has no back action
}

}  // namespace
}  // namespace lobbytest
