/*
 * Drives the table popup from opening to the request for the play scene. InitBetPopup reads the
 * game mode already set in GS, shows the Gin or the Hazari half and loads the boot slider; buttons
 * arrive as command strings in OnButton, and choices go mostly straight into GS. The chosen boot
 * is held in bootAmount and written to GS again on Play. closing_ blocks Play and close once
 * either is under way, until the next opening or a refused deal number clears it.
 */
#include "lobby/betselect/BetSelectUI.h"

#include <nlohmann/json.hpp>

#include "core/cards/DealNumber.h"
#include "core/scene/Preloader.h"
#include "core/state/GS.h"
#include "core/state/RecentDeals.h"
#include "core/state/SoundIds.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "lobby/popups/UnsavedProgress.h"
#include "lobby/rules/BetRules.h"
#include "shared/HowToPlayUI.h"
#include "shared/NodeRefs.h"

BetSelectUI* BetSelectUI::Inst = nullptr;

namespace {

constexpr float kOpenSeconds = 0.4f;
constexpr float kCloseSeconds = 0.3f;

// The order matches the modeTickMark nodes: 0 straight, 1 ginrummy, 2 oklahoma. DescribeState
// relies on the same order.
constexpr std::array<GameMode, 3> kVariants = {GameMode::straight, GameMode::ginrummy,
                                               GameMode::oklahoma};

// Returns a pointer so that callers can both read and store the boot. Hazari has none and yields
// null, so a caller must rule that mode out or test the result.
int64_t* RememberedBoot(GS& gs, GameMode mode) {
  switch (mode) {
    case GameMode::straight:
      return &gs.straight_boot_amount;
    case GameMode::ginrummy:
      return &gs.gin_boot_amount;
    case GameMode::oklahoma:
      return &gs.oklahoma_boot_amount;
    case GameMode::hazari:
      break;
  }
  return nullptr;
}

}  // namespace

BetSelectUI::~BetSelectUI() {
  // Cleared only if it still points here, so a popup created later keeps its place.
  if (Inst == this) Inst = nullptr;
}

void BetSelectUI::OnCreated() {
  using qm::refs::Require;
  using qm::refs::RequireNode;
  Inst = this;
  closeBtn = &RequireNode(node(), "closeBtn");
  _rect = &RequireNode(node(), "_rect");
  _blurBG = &Require<qm::OpacityGroup>(node(), "_blurBG");
  for (size_t i = 0; i < TickMark.size(); ++i) {
    TickMark[i] = &RequireNode(node(), "TickMark" + std::to_string(i));
  }
  for (size_t i = 0; i < modeTickMark.size(); ++i) {
    modeTickMark[i] = &RequireNode(node(), "modeTickMark" + std::to_string(i));
  }
  for (size_t i = 0; i < robotTickMark.size(); ++i) {
    robotTickMark[i] = &RequireNode(node(), "robotTickMark" + std::to_string(i));
  }
  bootValueTxt = &Require<qm::Text>(node(), "bootValueTxt");
  bootValueTxt2 = &Require<qm::Text>(node(), "bootValueTxt2");
  pointValueTxt = &Require<qm::Text>(node(), "pointValueTxt");
  betSlider = &Require<qm::Slider>(node(), "betSlider");
  betSlider2 = &Require<qm::Slider>(node(), "betSlider2");
  pointSlider = &Require<qm::Slider>(node(), "pointSlider");
  ginObj = &RequireNode(node(), "ginObj");
  dealInput = &Require<qm::InputField>(node(), "dealInput");
  lastDealBtn = &RequireNode(node(), "lastDealBtn");
  lastDealTxt = &Require<qm::Text>(node(), "lastDealTxt");
  hazariObj = &RequireNode(node(), "hazariObj");

  qm::refs::WireButtons(node(), [this](const std::string& command) { OnButton(command); });
  // Both sliders share one handler, which reads whichever slider belongs to the current mode.
  for (qm::Slider* slider : {betSlider, betSlider2}) {
    slider->onValueChanged.push_back([this](int) { OnSliderValueChange(); });
  }
  // Four amounts give slider positions 0 to 3.
  pointSlider->SetRange(0, static_cast<int>(pointsAmounts.size()) - 1);
  pointSlider->onValueChanged.push_back([this](int) { OnPointSliderValueChange(); });
  // Fills the label for the starting position, before the player has moved the slider.
  OnPointSliderValueChange();
  Hide();
}

void BetSelectUI::OnDestroyed() {
  if (Inst == this) Inst = nullptr;
}

bool BetSelectUI::OnKey(const std::string& key) {
  // While hidden the key is left for other handlers. During the closing animation the node is
  // still active, so the key is consumed, and closing_ makes the second close do nothing.
  if (key != qm::keys::kEscape || !node().activeSelf()) return false;
  onCloseScreen();
  return true;
}

void BetSelectUI::OnButton(const std::string& command) {
  if (command == "play") return OnPlayBtnClick();
  if (command == "close") return onCloseScreen();
  if (command == "lastDeal") return TypeLastDeal();
  if (command == "howToPlay") {
    HowToPlayUI::Open(node(), GameModeName(GS::Inst->_gameMode));
    return;
  }
  if (command == "2" || command == "3") return OnPlayerSelect(std::stoi(command));
  if (command == GinRobotName(GinRobot::Classic)) return OnRobotSelect(GinRobot::Classic);
  if (command == GinRobotName(GinRobot::Expert)) return OnRobotSelect(GinRobot::Expert);
  // Whatever is left must be a Gin variant's name; unknown commands and hazari are ignored.
  GameMode mode;
  if (ParseGameMode(command, mode) && mode != GameMode::hazari) OnSelectMode(command);
}

void BetSelectUI::InitBetPopup() {
  GS& gs = *GS::Inst;
  closing_ = false;
  node().SetActive(true);
  const bool hazari = gs._gameMode == GameMode::hazari;
  ginObj->SetActive(!hazari);
  hazariObj->SetActive(hazari);
  if (hazari) {
    // Hazari keeps no boot of its own: it starts on the boot last played at oklahoma.
    gs.boot_amount = gs.oklahoma_boot_amount;
    SetUpBootSlider(gs.boot_amount);
  } else {
    // Each Gin opening starts afresh at three players and ginrummy, whatever was chosen last time.
    gs.totalPlayer = 3;
    OnSelectMode("ginrummy");
  }
  node().setLocalScale(1);
  OnPlayerSelect(gs.totalPlayer);
  ShowRobotTick();
  ShowDealField();
  gs.PlaySFX(kSfxPopupOpen);
  _blurBG->alpha = 1;
  _rect->setLocalScale(0);
  qm::Tween::Scale(*_rect, 1.f, kOpenSeconds).Ease(qm::Ease::OutBack).UseRealTime();
}

void BetSelectUI::OnSelectMode(const std::string& name) {
  GS& gs = *GS::Inst;
  GameMode mode;
  if (!ParseGameMode(name, mode) || mode == GameMode::hazari) return;
  gs._gameMode = mode;
  gs.PlaySFX(kSfxButton);
  for (size_t i = 0; i < kVariants.size(); ++i) modeTickMark[i]->SetActive(kVariants[i] == mode);
  // The dereference relies on hazari having been turned away above. _gameMode is already set by
  // now, which SetUpBootSlider needs to pick the right slider and label.
  gs.boot_amount = *RememberedBoot(gs, mode);
  SetUpBootSlider(gs.boot_amount);
}

void BetSelectUI::OnPlayerSelect(int count) {
  GS& gs = *GS::Inst;
  gs.PlaySFX(kSfxButton);
  TickMark[0]->SetActive(count == 2);
  TickMark[1]->SetActive(count == 3);
  gs.totalPlayer = count;
}

void BetSelectUI::OnRobotSelect(GinRobot robot) {
  GS::Inst->PlaySFX(kSfxButton);
  GS::Inst->ginRobot = robot;
  ShowRobotTick();
}

void BetSelectUI::ShowRobotTick() {
  robotTickMark[0]->SetActive(GS::Inst->ginRobot == GinRobot::Classic);
  robotTickMark[1]->SetActive(GS::Inst->ginRobot == GinRobot::Expert);
}

// Fits the slider to the player's chips and the remembered boot. This writes bootAmount but not
// GS, so a boot that differs from the remembered one reaches GS when the slider moves or Play is
// pressed.
void BetSelectUI::SetUpBootSlider(int64_t rememberedBoot) {
  const qm::BootSlider setup =
      qm::SliderSetup(GS::Inst->myProfile.userChip, rememberedBoot, GS::Inst->bootAmounts);
  qm::Slider& slider = CurrentBootSlider();
  slider.SetRange(0, setup.maxIndex);
  slider.SetValue(setup.value, false);
  bootAmount = setup.boot;
  ShowBoot();
}

qm::Slider& BetSelectUI::CurrentBootSlider() const {
  return GS::Inst->_gameMode == GameMode::hazari ? *betSlider2 : *betSlider;
}

qm::Text& BetSelectUI::CurrentBootLabel() const {
  return GS::Inst->_gameMode == GameMode::hazari ? *bootValueTxt2 : *bootValueTxt;
}

void BetSelectUI::ShowBoot() {
  CurrentBootLabel().setText("Boot amount : " + GS::FormatNumber(bootAmount));
}

void BetSelectUI::OnSliderValueChange() {
  GS& gs = *GS::Inst;
  // The slider's value is a direct index into bootAmounts, so the range set in SetUpBootSlider
  // must stay within that list.
  bootAmount = gs.bootAmounts[CurrentBootSlider().value()];
  gs.boot_amount = bootAmount;
  ShowBoot();
}

void BetSelectUI::OnPointSliderValueChange() {
  pointValueTxt->setText(qm::PointLabel(pointSlider->value()));
}

void BetSelectUI::OnPlayBtnClick() {
  GS& gs = *GS::Inst;
  if (closing_) return;
  // When the question is put up, this call ends and the callback presses Play again with the flag
  // set. It has to come before closing_ is set, or that second call would return at the guard
  // above. The flag is not reset here, so one acceptance holds for the life of this popup.
  if (!unsavedAccepted_ && unsaved::AskBeforeBoot(node(), [this] {
        unsavedAccepted_ = true;
        OnPlayBtnClick();
      }))
    return;
  // The table is on its way; a second press must not count a second play.
  closing_ = true;
  gs.PlaySFX(kSfxButton);
  if (!TakeTypedDeal()) {
    // Lets the player correct the number and press Play again.
    closing_ = false;
    return;
  }
  if (Preloader::Inst) Preloader::Inst->PreloaderOnOff(true);
  gs.betPoint = qm::PointsAtSlider(pointSlider->value());
  gs.boot_amount = bootAmount;
  // Hazari always seats four, overriding the player count held until now.
  if (gs._gameMode == GameMode::hazari) gs.totalPlayer = 4;
  gs.RequestLoadPlayScene();
}

void BetSelectUI::onCloseScreen() {
  GS& gs = *GS::Inst;
  if (closing_) return;
  closing_ = true;
  gs.PlaySFX(kSfxPopupClose);
  // Kept under the current variant, so choosing it again in OnSelectMode starts from this boot.
  // Hazari gets null and stores nothing.
  if (int64_t* remembered = RememberedBoot(gs, gs._gameMode)) *remembered = bootAmount;
  // Hide waits for the shrink to finish; closing_ stays set afterwards and is cleared by
  // InitBetPopup.
  qm::Tween::Scale(*_rect, 0.f, kCloseSeconds)
      .Ease(qm::Ease::InBack)
      .UseRealTime()
      .OnComplete(node(), [this] { Hide(); });
}

void BetSelectUI::Hide() {
  _blurBG->alpha = 0;
  node().setLocalScale(0);
  // Switched off as well, so its buttons never answer for the dashboard's own.
  node().SetActive(false);
}

// Already false while the popup is shrinking, although its node is still active.
bool BetSelectUI::isOpen() const {
  return node().activeSelf() && !closing_;
}

void BetSelectUI::ShowDealField() {
  recentdeals::TakeReplay();  // a replay asked for by an earlier visit is not this one's
  dealInput->SetText("", false);
  const std::vector<RecentDeal> recent = recentdeals::Load();
  lastDealBtn->SetActive(!recent.empty());
  // The front entry is taken as the last deal; 0 stands for none and makes TypeLastDeal do
  // nothing.
  lastDeal_ = recent.empty() ? 0 : recent.front().deal;
  lastDealTxt->setText(recent.empty() ? "" : "Last deal " + std::to_string(lastDeal_));
}

void BetSelectUI::TypeLastDeal() {
  if (lastDeal_) dealInput->SetText(std::to_string(lastDeal_));
}

// An empty field deals at random; a typed number is replayed; anything else is refused with a
// word, and the popup stays.
bool BetSelectUI::TakeTypedDeal() {
  // Hazari skips the field altogether, so no replay is requested for it.
  if (GS::Inst->_gameMode == GameMode::hazari || dealInput->text().empty()) return true;
  uint32_t deal = 0;
  if (!deals::ParseDealNumber(dealInput->text(), deal)) {
    GS::Inst->ShowToastMsg(kBadDealNumber, 2);
    return false;
  }
  recentdeals::RequestReplay(deal);
  return true;
}

// The ticks are read from the nodes themselves, so the result tells what is displayed, while
// _gameMode and totalPlayer tell what GS holds. Straight, two players and classic are the
// fallbacks when the other marks are off.
qm::Json BetSelectUI::DescribeState() const {
  const GS& gs = *GS::Inst;
  const qm::Slider& boot = CurrentBootSlider();
  return {{"name", "BetSelectUI"},
          {"_gameMode", GameModeName(gs._gameMode)},
          {"totalPlayer", gs.totalPlayer},
          {"bootAmount", bootAmount},
          {"bootSlider", {{"value", boot.value()}, {"max", boot.maxValue()}}},
          {"bootValueTxt", CurrentBootLabel().text},
          {"pointSlider", pointSlider->value()},
          {"pointValueTxt", pointValueTxt->text},
          {"dealInput", dealInput->text()},
          {"lastDealTxt", lastDealBtn->activeSelf() ? lastDealTxt->text : ""},
          {"modeTick", modeTickMark[1]->activeSelf()   ? "ginrummy"
                       : modeTickMark[2]->activeSelf() ? "oklahoma"
                                                       : "straight"},
          {"playerTick", TickMark[1]->activeSelf() ? 3 : 2},
          {"robotTick", robotTickMark[1]->activeSelf() ? "expert" : "classic"}};
}
