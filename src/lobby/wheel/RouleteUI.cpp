#include "lobby/wheel/RouleteUI.h"

#include "core/state/ChipLedger.h"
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
  // "share" has nothing to share on this screen yet.
  if (command != "collect" || closing_ || completed_) return;
  // A button named collect collects: before the day's spin it spins, and the prize is paid and
  // the screen closes when the wheel stops; a spin under way does the same by itself. After the
  // prize it closes as "close" does.
  if (prizePaid_) {
    FadeOutThenComplete();
    return;
  }
  SpinWheel* wheel = node().GetComponentInChildren<SpinWheel>();
  if (!wheel || wheel->spinning()) return;
  wheel->SpinBtnOption(false);
  wheel->SpinWheeel();
}

void RouleteUI::OnSpinBonusBtnClick(const std::string& command) {
  GS::Inst->PlaySFX(kSfxButton);
  if (command == "close") FadeOutThenComplete();
}

// The wheel turns on while the screen fades out: a spin that stops before the screen is gone
// pays, one still turning then goes with the screen unpaid.
void RouleteUI::FadeOutThenComplete() {
  if (closing_ || completed_) return;
  closing_ = true;
  GS::Inst->PlaySFX(kSfxPopupClose);
  lobby::FadeGroup(*_BG, 1, 0, kCloseSeconds).OnComplete(node(), [this] { DailyComplete(); });
}

void RouleteUI::OnspinComplete() {
  if (completed_ || prizePaid_ || !SpinWheel::Inst) return;
  prizePaid_ = true;
  const int64_t added =
      ChipLedger::Credit(*GS::Inst, MoneyKind::WheelPrize, SpinWheel::Inst->prizeValue);
  GS::Inst->ShowToastMsg(std::to_string(added) + " added to your account.", 3);
  if (!closing_) node().Invoke("DailyComplete", kCompleteDelay, [this] { DailyComplete(); });
}

void RouleteUI::DailyComplete() {
  if (completed_) return;
  completed_ = true;
  if (SpinWheel* wheel = node().GetComponentInChildren<SpinWheel>()) wheel->Abandon();
  const int32_t streak = TimerController::Inst ? TimerController::Inst->_collectCount : 1;
  qm::PlayerPrefs::Instance().SetInt(TimerController::kCollectCountKey, streak + 1);
  qm::PlayerPrefs::Instance().Commit();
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
