/*
 * Runs the screen on which a watched video buys one spin of the wheel. From OnStart on, one of two
 * buttons shows: the video offer, which opens an alert, or the wheel's own spin button.
 * OnHideSpinOption swaps them, with false unlocking a spin and the wheel passing true once it has
 * paid. Closing fades the group out first and only then abandons the wheel and destroys the node.
 */
#include "lobby/wheel/FreeRoulleteUI.h"

#include <nlohmann/json.hpp>

#include "core/state/GS.h"
#include "core/state/SoundIds.h"
#include "engine/scene/Node.h"
#include "engine/template/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/OpacityGroup.h"
#include "lobby/popups/PopupFade.h"
#include "lobby/wheel/SpinWheel.h"
#include "services/ads/AdsManager.h"
#include "shared/Alert_UI.h"
#include "shared/NodeRefs.h"

FreeRoulleteUI* FreeRoulleteUI::Inst = nullptr;

namespace {

constexpr int kWatchButton = 4;
constexpr int kNoButton = 5;

}  // namespace

// Inst is cleared only while it still points here, so a newer screen that has already registered
// itself keeps its pointer.
FreeRoulleteUI::~FreeRoulleteUI() {
  if (Inst == this) Inst = nullptr;
}

void FreeRoulleteUI::OnCreated() {
  using qm::refs::Require;
  Inst = this;
  _BG = &Require<qm::OpacityGroup>(node(), "_BG");
  // The wheel's own spin button is the screen's.
  btnSpin = &qm::refs::RequireNode(node(), "spinBTN");
  btnWatchAds = &qm::refs::RequireNode(node(), "watchAds");
  for (const char* command : {"watchAds", "close"}) {
    Require<qm::Button>(node(), command).AddListener([this](const std::string& c) {
      OnFreeBonusBtnClick(c);
    });
  }
}

void FreeRoulleteUI::OnStart() {
  btnSpin->SetActive(false);
  btnWatchAds->SetActive(true);
  lobby::FadeGroup(*_BG, 0, 1, kFadeSeconds);
}

void FreeRoulleteUI::OnDestroyed() {
  if (Inst == this) Inst = nullptr;
}

void FreeRoulleteUI::OnFreeBonusBtnClick(const std::string& command) {
  GS::Inst->PlaySFX(kSfxButton);
  // The click still sounds during the fade, but a second close would start another fade whose end
  // runs CloseFreeChip again.
  if (closing_) return;
  if (command == "watchAds") OfferVideo();
  if (command == "close") Close();
}

void FreeRoulleteUI::OfferVideo() {
  auto& alert = *qm::Instantiate(GS::Inst->alertPrefeb, node()).GetComponent<Alert_UI>();
  alert.Show("Free Spinner", "Get free spinner by watching reward video ads.",
             {kWatchButton, kNoButton});
}

void FreeRoulleteUI::Close() {
  closing_ = true;
  // isSpin turns true at the first OnHideSpinOption call and is not reset, so closing an untouched
  // screen asks for no interstitial.
  if (isSpin && AdsManager::Inst) AdsManager::Inst->showInterstitialAd(false);
  // The wheel turns on during the fade: a spin that stops before the screen is gone pays.
  lobby::FadeGroup(*_BG, 1, 0, kFadeSeconds).OnComplete(node(), [this] { CloseFreeChip(); });
}

void FreeRoulleteUI::CloseFreeChip() {
  // Abandon comes before Destroy so that a spin still turning sees the flag and ends without
  // paying.
  if (SpinWheel* wheel = node().GetComponentInChildren<SpinWheel>()) wheel->Abandon();
  node().Destroy();
}

void FreeRoulleteUI::OnHideSpinOption(bool v) {
  isSpin = true;
  btnSpin->SetActive(!v);
  btnWatchAds->SetActive(v);
  // Each completed video offers a spin, so the button the last spin locked works again.
  if (!v) {
    if (SpinWheel* wheel = node().GetComponentInChildren<SpinWheel>()) wheel->SpinBtnOption(true);
  }
}

qm::Json FreeRoulleteUI::DescribeState() const {
  return {{"isSpin", isSpin},
          {"watchButton", {{"shown", btnWatchAds->activeInHierarchy()}}},
          {"closing", closing_}};
}

bool FreeRoulleteUI::OnKey(const std::string& key) {
  if (key != qm::keys::kEscape) return false;
  // Going through the click handler gives the key the button's sound and its closing_ guard.
  // Escape returns true even while the fade is running.
  OnFreeBonusBtnClick("close");
  return true;
}
