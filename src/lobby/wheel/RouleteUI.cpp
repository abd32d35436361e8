#include "lobby/wheel/RouleteUI.h"

#include "core/state/GS.h"
#include "core/state/SoundIds.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Text.h"
#include "lobby/daily/TimerController.h"
#include "lobby/dashboard/DashboardUI.h"
#include "lobby/popups/PopupFade.h"
#include "lobby/progression/Payout.h"
#include "lobby/wheel/SpinWheel.h"
#include "platform/PlayerPrefs.h"
#include "shared/NodeRefs.h"

RouleteUI* RouleteUI::Inst = nullptr;
std::function<void()> RouleteUI::authenticateGplusService;

RouleteUI::~RouleteUI() {
  if (Inst == this) Inst = nullptr;
}

void RouleteUI::OnCreated() {
  using qm::refs::Require;
  using qm::refs::RequireNode;
  Inst = this;
  _wheelObj = &RequireNode(node(), "_wheelObj");
  _wheelObjRef = &RequireNode(node(), "_wheelObjRef");
  spinBadgeObj = &RequireNode(node(), "spinBadgeObj");
  spinBadgeTxt = &Require<qm::Text>(node(), "spinBadgeTxt");
  _BG = &Require<qm::OpacityGroup>(node(), "_BG");
  Require<qm::Button>(node(), "collect").AddListener([this](const std::string& c) {
    OnCollectBonusBtnClick(c);
  });
  Require<qm::Button>(node(), "share").AddListener([this](const std::string& c) {
    OnCollectBonusBtnClick(c);
  });
  Require<qm::Button>(node(), "close").AddListener([this](const std::string& c) {
    OnSpinBonusBtnClick(c);
  });
}

void RouleteUI::OnStart() {
  wheelObjs = {_wheelObj->worldPosition(), _wheelObjRef->worldPosition()};
  lobby::FadeGroup(*_BG, 0, 1, kOpenSeconds);
}

void RouleteUI::OnDestroyed() {
  if (Inst == this) Inst = nullptr;
}

void RouleteUI::OnCollectBonusBtnClick(const std::string& command) {
  GS::Inst->PlaySFX(kSfxButton);
  // "collect" closes as "close" does: the day counts as taken, and a prize won is already paid.
  if (command == "collect") FadeOutThenComplete();
  // "share" has nothing to share on this screen yet.
}

void RouleteUI::OnSpinBonusBtnClick(const std::string& command) {
  GS::Inst->PlaySFX(kSfxButton);
  if (command == "close") FadeOutThenComplete();
}

// Leaving takes the wheel with the screen: a spin still turning pays nothing.
void RouleteUI::FadeOutThenComplete() {
  if (closing_ || completed_) return;
  closing_ = true;
  if (SpinWheel* wheel = node().GetComponentInChildren<SpinWheel>()) wheel->Abandon();
  GS::Inst->PlaySFX(kSfxPopupClose);
  lobby::FadeGroup(*_BG, 1, 0, kCloseSeconds).OnComplete(node(), [this] { DailyComplete(); });
}

void RouleteUI::OnspinComplete() {
  if (closing_ || !SpinWheel::Inst) return;
  const int32_t prize = SpinWheel::Inst->prizeValue;
  CreditChips(prize);
  GS::Inst->ShowToastMsg(std::to_string(prize) + " added to your account.", 3);
  node().Invoke("DailyComplete", kCompleteDelay, [this] { DailyComplete(); });
}

void RouleteUI::DailyComplete() {
  if (completed_) return;
  completed_ = true;
  const int32_t streak = TimerController::Inst ? TimerController::Inst->_collectCount : 1;
  qm::PlayerPrefs::Instance().SetInt(TimerController::kCollectCountKey, streak + 1);
  qm::PlayerPrefs::Instance().Save();
  if (DashboardUI::Inst) DashboardUI::Inst->SetuserDetail();
  if (authenticateGplusService && GS::Inst) {
    // On the state object: the roulette is gone by then.
    GS::Inst->node().Invoke("AuthenticateGplusService", qm::Random::Range(1.f, 2.f),
                            [] { authenticateGplusService(); });
  }
  node().Destroy();
}

bool RouleteUI::OnKey(const std::string& key) {
  if (key != qm::keys::kEscape) return false;
  OnSpinBonusBtnClick("close");
  return true;
}
