/*
 * Spins the prize wheel and turns its resting angle into chips. A button press or SpinWheeel leads
 * to StartSpin, which draws the turns and the target and starts the Spin sequence; Spin moves the
 * wheel each frame and finishes in OnSpinEnded. There the angle becomes an index and the index a
 * prize. The daily roulette credits that prize itself when told the spin is complete, while for
 * the free spinner the wheel pays. Configure has to supply the prizes before OnCreated, which
 * sizes the segments and fills the labels from them.
 */
#include "lobby/wheel/SpinWheel.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>

#include "core/state/ChipLedger.h"
#include "core/state/GS.h"
#include "core/state/SoundIds.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Text.h"
#include "lobby/dashboard/DashboardUI.h"
#include "lobby/rules/WheelRules.h"
#include "lobby/wheel/FreeRoulleteUI.h"
#include "lobby/wheel/RouleteUI.h"
#include "shared/NodeRefs.h"

SpinWheel* SpinWheel::Inst = nullptr;

namespace {

// The prize labels sit this far out along each segment, as a share of the wheel's radius: far
// enough out to clear the spin button, close enough in that the widest label ("10,000") ends
// before the gold rim.
constexpr float kLabelRadius = 0.6f;

}  // namespace

SpinWheel::~SpinWheel() {
  if (Inst == this) Inst = nullptr;
}

void SpinWheel::Configure(const qm::Json& fields) {
  if (fields.contains("prize")) prize = fields["prize"].get<std::vector<int32_t>>();
  speed = fields.value("speed", speed);
}

void SpinWheel::OnCreated() {
  using qm::refs::Require;
  Inst = this;
  wheel_ = &qm::refs::RequireNode(node(), "wheel");
  _blurObj = &Require<qm::OpacityGroup>(node(), "_blurObj");
  spinBTN = &Require<qm::Button>(node(), "spinBTN");
  spinBTN->command = "spin";
  spinBTN->AddListener([this](const std::string&) { OnSpinBtnClick(); });
  anglePerItem = qm::AnglePerItem(static_cast<int>(prize.size()));
  // The template must hold one text per prize, named prizeText0, prizeText1 and so on.
  for (size_t i = 0; i < prize.size(); ++i) {
    auto& label = Require<qm::Text>(node(), "prizeText" + std::to_string(i));
    label.setText(GS::FormatNumber(prize[i]));
    prizeTexts.push_back(&label);
  }
  PlaceLabels();
}

// Segment i rests under the pointer (at the top) when the wheel has turned i segments
// clockwise, so its label starts i segments anticlockwise from the top, reading outwards.
void SpinWheel::PlaceLabels() {
  const float radius = wheel_->size().x / 2 * kLabelRadius;
  for (size_t i = 0; i < prizeTexts.size(); ++i) {
    const float degrees = -anglePerItem * static_cast<float>(i);
    const float radians = degrees * std::numbers::pi_v<float> / 180.f;
    qm::Node& label = prizeTexts[i]->node();
    // Sine and negated cosine put angle 0 at the top, with y growing downwards. At 45 degrees per
    // item, label 2 has -90 degrees and lands at (-radius, 0), the left side, rotated to -180.
    label.setLocalPosition({radius * std::sin(radians), -radius * std::cos(radians)});
    label.setLocalRotation(degrees - 90.f);
  }
}

void SpinWheel::OnSpinBtnClick() {
  if (spinning_) return;
  if (GS::Inst) GS::Inst->PlaySFX(kSfxButton);
  // The button stays locked after the spin until someone calls SpinBtnOption(true), as the free
  // spinner does after the next video.
  spinBTN->setInteractable(false);
  StartSpin();
}

// Starts a spin without the click sound and without locking the button, so the caller locks it
// first, as the daily roulette does.
void SpinWheel::SpinWheeel() {
  if (!spinning_) StartSpin();
}

void SpinWheel::StartSpin() {
  // The upper bound of the integer Range is exclusive: the + 1 lets kMaxTurns be drawn, and the
  // target below stays within 0 to size - 1.
  randomTime = qm::Random::Range(qm::kMinTurns, qm::kMaxTurns + 1);
  target_ = qm::Random::Range(0, static_cast<int>(prize.size()));
  const qm::SpinPlan plan = qm::PlanSpin(anglePerItem, target_, randomTime);
  // Set before the sequence starts, so a second press is refused from here on.
  spinning_ = true;
  node().StartSequence(Spin(plan.duration, plan.totalAngle));
}

void SpinWheel::SpinBtnOption(bool interactable) {
  spinBTN->setInteractable(interactable);
}

qm::Sequence SpinWheel::Spin(float duration, float totalAngle) {
  _blurObj->alpha = 0;
  // The timer runs at speed times real time: at speed 20, a duration of 100 lasts about 5 seconds.
  // An abandoned spin leaves the loop at its next check.
  for (float timer = 0; timer < duration && !abandoned_;) {
    const float v = qm::SpinCurve(timer / duration);
    _blurObj->alpha = qm::BlurOpacity(v, _blurObj->alpha);
    // The rotation is absolute, so each spin starts from the beginning of the curve, not from
    // where the last one stopped.
    wheel_->setLocalRotation(v * totalAngle);
    timer += qm::Time::deltaTime() * speed;
    co_await qm::NextFrame();
  }
  _blurObj->alpha = 0;
  OnSpinEnded();
}

void SpinWheel::OnSpinEnded() {
  spinning_ = false;
  if (abandoned_) return;
  // The prize is read from the angle the wheel rests at, not from target_, so the payment follows
  // what the pointer shows.
  GetIndexBaseZAngle(qm::NormalizeDegrees(wheel_->localRotation()));
  // An index outside the list pays 0. prizeValue must be set before the calls below, because
  // RouleteUI::OnspinComplete reads it through SpinWheel::Inst.
  prizeValue = index >= 0 && index < static_cast<int>(prize.size()) ? prize[index] : 0;
  if (RouleteUI::Inst) RouleteUI::Inst->OnspinComplete();
  if (FreeRoulleteUI::Inst) PayFreeSpin();
}

// The free spinner's prize is the wheel's to pay.
void SpinWheel::PayFreeSpin() {
  GS& gs = *GS::Inst;
  gs.PlaySFX(kSfxChips);
  const int64_t added = ChipLedger::Credit(gs, MoneyKind::WheelPrize, prizeValue);
  if (DashboardUI::Inst) DashboardUI::Inst->SetuserDetail();
  gs.ShowToastMsg(std::to_string(added) + " added to your account.", 2);
  // Hides the spin button again, so another spin needs another video.
  FreeRoulleteUI::Inst->OnHideSpinOption(true);
}

int SpinWheel::GetIndexBaseZAngle(float z) {
  index = qm::SegmentForStopAngle(z);
  return index;
}

qm::Json SpinWheel::DescribeState() const {
  return {{"prize", prize},
          {"anglePerItem", anglePerItem},
          {"randomTime", randomTime},
          {"target", target_},
          {"index", index},
          {"prizeValue", prizeValue},
          {"spinning", spinning_},
          {"angle", qm::NormalizeDegrees(wheel_->localRotation())},
          {"spinButton",
           {{"shown", spinBTN->node().activeInHierarchy()},
            {"interactable", spinBTN->interactable()}}}};
}
