/*
 * Runs the settings popup. Buttons and the back key both arrive as command strings in
 * OnSettingBtnClick, which passes them to one handler each. Sound and vibration live in GS and
 * PlayerPrefs, the play options in PlayOptions; a handler changes the value, updates the widgets
 * and stores it straight away. Closing is a one-way step: closing_ blocks further commands while
 * the popup fades out, and the node is destroyed when the fade completes.
 */
#include "lobby/settings/SettingUI.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "core/options/PlayOptions.h"
#include "core/state/GS.h"
#include "core/state/SoundIds.h"
#include "engine/driver/StateRegistry.h"
#include "engine/scene/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Text.h"
#include "gin/table/Gin_PlayUI.h"
#include "hazari/table/Hazari_PlayUI.h"
#include "lobby/popups/PopupFade.h"
#include "platform/PlayerPrefs.h"
#include "platform/Vibration.h"
#include "services/ads/AdsManager.h"
#include "shared/HowToPlayUI.h"
#include "shared/NodeRefs.h"

// Points to the popup created last. Both OnDestroyed and the destructor clear it, but only if it
// still points to their own object, so an old popup going away cannot wipe out a newer one.
SettingUI* SettingUI::Inst = nullptr;

namespace {

constexpr float kSettingsFadeSeconds = 0.6f;
constexpr float kLabelRefreshSeconds = 1.f;

bool PlayGamesConnected() {
  return qm::PlayerPrefs::Instance().GetInt("playgames", 0) == 1;
}

}  // namespace

SettingUI::~SettingUI() {
  if (Inst == this) Inst = nullptr;
}

void SettingUI::OnCreated() {
  using qm::refs::Require;
  using qm::refs::RequireNode;
  Inst = this;
  _blurBG = &Require<qm::OpacityGroup>(node(), "_blurBG");
  SoundOnOff = &RequireNode(node(), "SoundOnOff");
  VibrateOnOff = &RequireNode(node(), "VibrateOnOff");
  versionNumber = &Require<qm::Text>(node(), "versionNumber");
  gPlusText = &Require<qm::Text>(node(), "gPlusText");
  speedValue = &Require<qm::Text>(node(), "speedValue");
  FourColourOnOff = &RequireNode(node(), "FourColourOnOff");
  LargeCardsOnOff = &RequireNode(node(), "LargeCardsOnOff");
  // Wired after the lookups above, as the handlers use those widgets without a null check.
  qm::refs::WireButtons(node(), [this](const std::string& command) { OnSettingBtnClick(command); });
}

void SettingUI::OnDestroyed() {
  if (Inst == this) Inst = nullptr;
}

void SettingUI::OnStart() {
  if (AdsManager::Inst) AdsManager::Inst->ADMOB_BannerVisibility(false, false);
  versionNumber->setText(std::string("Ver : ") + GS::kAppVersion);
  lobby::FadeGroup(*_blurBG, 0, 1, kSettingsFadeSeconds);
  const GS& gs = *GS::Inst;
  SoundOnOff->SetActive(gs.isSoundOn);
  VibrateOnOff->SetActive(gs.isVibrateOn);
  ShowPlayOptions();
  // The loop writes the label at once and then every second, so PlayGames has no need to touch it.
  node().StartSequence(RefreshPlayGamesLabel());
}

// Play Games may connect or drop while the popup is open (its answer comes later).
qm::Sequence SettingUI::RefreshPlayGamesLabel() {
  while (true) {
    gPlusText->setText(PlayGamesConnected() ? "CONNECTED" : "CONNECT");
    // Waits in real time, so the label does not depend on game time.
    co_await qm::WaitForSecondsRealtime(kLabelRefreshSeconds);
  }
}

// Escape is reported as handled even during the closing fade, when the command itself is ignored.
bool SettingUI::OnKey(const std::string& key) {
  if (key != qm::keys::kEscape) return false;
  OnSettingBtnClick("close");
  return true;
}

void SettingUI::OnSettingBtnClick(const std::string& command) {
  GS::Inst->PlaySFX(kSfxButton);
  // Without this, a second "close" during the fade would start another fade and destroy the node
  // twice. The click sound above still plays.
  if (closing_) return;
  if (command == "sound") return ToggleSound();
  if (command == "vibrate") return ToggleVibration();
  if (command == "help") return Help();
  if (command == "gplus") return PlayGames();
  if (command == "speed" || command == "fourColour" || command == "largeCards")
    return ChangePlayOption(command);
  if (command == "close") Close();
}

// The switches are also stored at once, so a run that ends without a clean quit keeps them.
void SettingUI::ToggleSound() {
  GS& gs = *GS::Inst;
  gs.isSoundOn = !gs.isSoundOn;
  SoundOnOff->SetActive(gs.isSoundOn);
  // Unmuted again when switched back on, or no sound would ever play again this run.
  if (gs.SFX) gs.SFX->SetMute(!gs.isSoundOn);
  qm::PlayerPrefs::Instance().SetInt("sound", gs.isSoundOn ? 1 : 0);
  qm::PlayerPrefs::Instance().Commit();
}

void SettingUI::ToggleVibration() {
  GS& gs = *GS::Inst;
  gs.isVibrateOn = !gs.isVibrateOn;
  VibrateOnOff->SetActive(gs.isVibrateOn);
  if (gs.isVibrateOn) qm::Vibration::Vibrate();  // a buzz tells the switch is on
  qm::PlayerPrefs::Instance().SetInt("vibrate", gs.isVibrateOn ? 1 : 0);
  qm::PlayerPrefs::Instance().Commit();
}

void SettingUI::ShowPlayOptions() {
  const PlayOptions& options = PlayOptions::Current();
  std::string speed = PlayOptions::NameOf(options.gameSpeed);
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& c : speed) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  speedValue->setText(speed);
  FourColourOnOff->SetActive(options.fourColourDeck);
  LargeCardsOnOff->SetActive(options.largeCards);
}

// Stored at once like the switches above; an open table picks each change up on its next frame.
void SettingUI::ChangePlayOption(const std::string& command) {
  // Taken by reference, so the changes land in the shared options that Store and ShowPlayOptions
  // work on.
  PlayOptions& options = PlayOptions::Current();
  if (command == "speed") options.gameSpeed = PlayOptions::Next(options.gameSpeed);
  if (command == "fourColour") options.fourColourDeck = !options.fourColourDeck;
  if (command == "largeCards") options.largeCards = !options.largeCards;
  PlayOptions::Store();
  ShowPlayOptions();
}

// The rules of the game at hand, in the app: a table's own game, else Gin Rummy as the lobby's "?".
void SettingUI::Help() {
  std::string page = "ginrummy";
  if (Hazari_PlayUI::Inst) page = "hazari";
  // Checked last, so a Gin table takes precedence over a Hazari one; its page depends on the game
  // mode being played.
  if (Gin_PlayUI::Inst) page = GameModeName(GS::Inst->_gameMode);
  HowToPlayUI::Open(node(), page);
}

// A stored value other than 0 is cleared on the spot, while 0 starts the sign-in through GS. The
// label follows at its next refresh, up to a second later.
void SettingUI::PlayGames() {
  if (qm::PlayerPrefs::Instance().GetInt("playgames", 0) != 0) {
    qm::PlayerPrefs::Instance().SetInt("playgames", 0);
  } else {
    GS::Inst->AuthenticateGPG();
  }
  qm::PlayerPrefs::Instance().Commit();
}

void SettingUI::Close() {
  closing_ = true;
  GS::Inst->PlaySFX(kSfxPopupClose);
  qm::Node& self = node();
  // Starts from the current alpha, so closing during the opening fade does not make the popup jump
  // to full opacity first.
  lobby::FadeGroup(*_blurBG, _blurBG->alpha, 0, kSettingsFadeSeconds).OnComplete(self, [&self] {
    if (AdsManager::Inst) {
      // The interstitial is left out while a Gin table exists, so opening the settings in the
      // middle of a match does not bring one up on closing.
      if (!Gin_PlayUI::Inst) AdsManager::Inst->showInterstitialAd(false);
      AdsManager::Inst->ADMOB_BannerVisibility(true, false);
    }
    // Destroying the node comes last, after the ad calls, because it ends the popup that owns this
    // fade.
    self.Destroy();
  });
}

qm::Json SettingUI::DescribeState() const {
  return {{"name", "SettingUI"},
          {"SoundOnOff", SoundOnOff->activeSelf()},
          {"VibrateOnOff", VibrateOnOff->activeSelf()},
          {"versionNumber", versionNumber->text},
          {"gPlusText", gPlusText->text},
          {"speedValue", speedValue->text},
          {"FourColourOnOff", FourColourOnOff->activeSelf()},
          {"LargeCardsOnOff", LargeCardsOnOff->activeSelf()},
          {"closing", closing_}};
}

// Makes the popup available by name and its state readable under "settings". The state function
// looks at Inst on each call, so it follows whichever popup is open and gives an empty Json when
// there is none.
void RegisterSettings() {
  qm::ComponentRegistry::Instance().Register<SettingUI>("SettingUI");
  qm::StateRegistry::Instance().Register("settings", []() -> qm::Json {
    return SettingUI::Inst ? SettingUI::Inst->DescribeState() : qm::Json();
  });
}
