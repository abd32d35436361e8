/*
 * Shows the match result and turns the player's choice into a scene change. The screen fades in
 * when it starts, and both the buttons and the back key end up in OnWinUIBtnClick. There answered_
 * lets one leaving choice through, either to the lobby or to another match, while a look back at
 * the last round goes through the showLastRound callback and leaves the choice open.
 */
#include "gin/round/Gin_WinUI.h"

#include <nlohmann/json.hpp>

#include "core/scene/Preloader.h"
#include "core/state/GS.h"
#include "core/state/SoundIds.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Text.h"
#include "gin/round/GinRoundAds.h"
#include "gin/rules/GinMatch.h"
#include "gin/table/TablePace.h"
#include "shared/NodeRefs.h"

Gin_WinUI* Gin_WinUI::Inst = nullptr;

namespace {

constexpr float kFadeSeconds = 0.4f;
constexpr float kSettle = 0.5f;

}  // namespace

Gin_WinUI::~Gin_WinUI() {
  // Cleared only if it still points here, so a newer result screen keeps its place in Inst.
  if (Inst == this) Inst = nullptr;
}

void Gin_WinUI::OnCreated() {
  Inst = this;
  winProfile = &qm::refs::Require<qm::Image>(node(), "winProfile");
  _blurBG = &qm::refs::Require<qm::OpacityGroup>(node(), "_blurBG");
  _chipAmount = &qm::refs::Require<qm::Text>(node(), "_chipAmount");
  wonText = &qm::refs::Require<qm::Text>(node(), "wonText");
  qm::refs::WireButtons(node(), [this](const std::string& command) { OnWinUIBtnClick(command); });
  _blurBG->alpha = 0;
}

void Gin_WinUI::OnStart() {
  node().StartSequence(Opening());
}

void Gin_WinUI::OnDestroyed() {
  if (Inst == this) Inst = nullptr;
}

qm::Sequence Gin_WinUI::Opening() {
  GinRoundAds::BannerVisibility(false, true);
  qm::Tween::Float(node(), 0, 1, kFadeSeconds, [this](float a) { ValueUpdateAlpha(a); })
      .Ease(qm::Ease::InExpo)
      .UseRealTime();
  co_await gin::TableWait(kSettle);
}

void Gin_WinUI::ValueUpdateAlpha(float alpha) {
  _blurBG->alpha = alpha;
}

void Gin_WinUI::OnWinUIBtnClick(const std::string& command) {
  GS::Inst->PlaySFX(kSfxButton);
  // Looking back doesn't set answered_, so it can be repeated, but it is ignored once the player
  // has chosen to leave.
  if (command == "lastround") {
    if (showLastRound && !answered_) showLastRound();
    return;
  }
  if (Preloader::Inst) Preloader::Inst->PreloaderOnOff(true);
  const bool leaves = command == "continue" || command == "play";
  // The first answer decides; a second press must not count a second play or load twice.
  if (!leaves || answered_) return;
  answered_ = true;
  if (command == "continue") {
    GS::Inst->LoadNextLevel("Dashboard");
    GinRoundAds::ShowInterstitialAd(false);
    return;
  }
  GinRoundAds::ShowInterstitialAd(true);
  PlayAgain();
}

bool Gin_WinUI::OnKey(const std::string& key) {
  // While this screen is put aside its node is inactive and the key is reported as not handled.
  if (key != qm::keys::kEscape || !node().activeInHierarchy()) return false;
  OnWinUIBtnClick("continue");
  return true;
}

// Runs after answered_ is set, so the buttons can't be used again and both paths have to load a
// scene. Too few chips for the boot amount means a message and the lobby instead of a new match.
void Gin_WinUI::PlayAgain() {
  GS& gs = *GS::Inst;
  if (qm::CanPlayAgain(gs.myProfile.userChip, gs.boot_amount)) {
    gs.RequestLoadPlayAgainScene();
    return;
  }
  gs.ShowToastMsg("You do not have enough coins to play!", 2);
  gs.LoadNextLevel("Dashboard");
}

qm::Json Gin_WinUI::DescribeState() const {
  // A profile image without a picture is reported with an empty name.
  return {{"wonText", wonText->text},
          {"_chipAmount", _chipAmount->text},
          {"winProfile", winProfile->picture ? winProfile->picture->name() : ""}};
}
