/*
 * Runs a card-guessing bet as a step machine, driven by button commands and by tweens that finish.
 * An accepted stake leads from Stake to Calling. A call leads to Dealing, where the new card fades
 * in and is judged. A wrong call ends in Lost; a right one passes through Moving and returns to
 * Calling or, on the last call, to the payout and Stake. CardList, cardCount and lastCard carry
 * the round from one callback to the next, and resetGame clears them.
 */
#include "lobby/hilo/HiLoGameScript.h"

#include <nlohmann/json.hpp>

#include "core/state/ChipLedger.h"
#include "core/state/GS.h"
#include "core/state/SoundIds.h"
#include "engine/core/Random.h"
#include "engine/driver/StateRegistry.h"
#include "engine/resources/Picture.h"
#include "engine/scene/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Text.h"
#include "lobby/dashboard/DashboardUI.h"
#include "lobby/hilo/HiLoCard.h"
#include "lobby/popups/PopupFade.h"
#include "lobby/rules/HiLoRules.h"
#include "shared/Alert_UI.h"
#include "shared/NodeRefs.h"

HiLoGameScript* HiLoGameScript::Inst = nullptr;

namespace Tween = qm::Tween;

namespace {

constexpr float kOpenSeconds = 2.f;
constexpr float kCardFadeSeconds = 0.5f;
// Length of each half of the turn, so a right call takes two of these, 1 second, before the next
// one can be made.
constexpr float kTurnSeconds = 0.5f;
constexpr float kTurnScale = 1.3f;
constexpr float kPanelFadeDelay = 0.3f;
constexpr float kPanelFadeSeconds = 0.4f;
constexpr float kBackdropFadeSeconds = 2.f;
// Has to outlast the panel's delay and fade, 0.3 + 0.4 = 0.7 seconds, or the panel would vanish in
// the middle of its fade.
constexpr float kDestroyAfter = 1.f;
constexpr const char* kStakeRule = "A stake is a whole number of coins, at least 1";

int Roll(int n) {
  return qm::Random::Range(0, n);
}

CardPtr CardFrom(const qm::PicturePtr& sprite) {
  auto card = std::make_shared<CARD>();
  card->card_sprite = sprite;
  // setCardDetail has only the sprite to go by, so the sprite must be set first.
  card->setCardDetail();
  return card;
}

// The 52 faces, whatever the deck list holds; names alone when the pictures are missing.
std::vector<qm::PicturePtr> FullDeck() {
  // A list of any other size is passed over. The names built below run from "L-1" to "F-13", 4
  // suits of 13 values, which makes 52 again.
  if (GS::Inst && GS::Inst->OriginalCard.size() == 52) return GS::Inst->OriginalCard;
  std::vector<qm::PicturePtr> names;
  for (const char* suit : {"L", "K", "C", "F"})
    for (int value = 1; value <= 13; ++value)
      names.push_back(qm::Picture::Named(std::string(suit) + "-" + std::to_string(value)));
  return names;
}

}  // namespace

HiLoGameScript::~HiLoGameScript() {
  if (Inst == this) Inst = nullptr;
}

void HiLoGameScript::OnCreated() {
  using qm::refs::Require;
  using qm::refs::RequireNode;
  Inst = this;
  // DescribeState reads these two by index, so both must be here.
  btnList = {&Require<qm::Button>(node(), "highBtn"), &Require<qm::Button>(node(), "lowBtn")};
  BetInputText = &Require<qm::InputField>(node(), "BetInputText");
  winXText = &Require<qm::Text>(node(), "winXText");
  BetAmountText = &Require<qm::Text>(node(), "BetAmountText");
  WinAmountText = &Require<qm::Text>(node(), "WinAmountText");
  AvailableCountText = &Require<qm::Text>(node(), "AvailableCountText");
  lossText = &Require<qm::Text>(node(), "lossText");
  userChipText = &Require<qm::Text>(node(), "userChipText");
  stockCardRef = &RequireNode(node(), "stockCardRef");
  westCardRef = &RequireNode(node(), "westCardRef");
  CardContainer = &RequireNode(node(), "CardContainer");
  BetSelection = &RequireNode(node(), "BetSelection");
  GameInfoObj = &RequireNode(node(), "GameInfoObj");
  ResetBtn = &RequireNode(node(), "ResetBtn");
  _blurBG = &Require<qm::OpacityGroup>(node(), "_blurBG");
  _blurPopup = &Require<qm::OpacityGroup>(node(), "_blurPopup");
  qm::refs::WireButtons(node(), [this](const std::string& command) { HiLoButtons(command); });

  // GS::Inst is used unchecked from here on, so the game state must exist before this screen is
  // created.
  winXText->setText(std::to_string(GS::Inst->HiLoRewardXChips) + "X Coins");
  lossText->setText("");
  GameInfoObj->SetActive(false);
  ResetBtn->SetActive(false);
  ButtonInteractable(false);
  cardCount = 0;
  CardList.clear();
  ShowChips();
}

void HiLoGameScript::OnStart() {
  lobby::FadeGroup(*_blurBG, 0, 1, kOpenSeconds);
}

void HiLoGameScript::OnDestroyed() {
  // A fifth right call still turning when the screen went is paid all the same.
  if (prizeDue_ && GS::Inst) PayPrize();
  if (Inst == this) Inst = nullptr;
}

bool HiLoGameScript::OnKey(const std::string& key) {
  if (key != qm::keys::kEscape) return false;
  // Escape takes the same way as the close button, so a second press during the closing fade is
  // swallowed without starting another one.
  HiLoButtons("close");
  return true;
}

void HiLoGameScript::HiLoButtons(const std::string& command) {
  GS::Inst->PlaySFX(kSfxButton);
  if (closing_) return;
  if (command == "playnow") return onPlayNow();
  // The step is checked as well as the buttons' state because onHigh and onLow come here directly.
  // It keeps a second call from being made while a card is still being dealt or moved.
  if ((command == "high" || command == "low") && step_ == Step::Calling) {
    // Counts the call before it is judged, so in JudgeCall the number already includes it. With a
    // multiplier of 5, the fifth press makes it 5, and that call decides the prize.
    ++cardCount;
    ButtonInteractable(false);
    return DisplayCardOnStockHolder(command == "high");
  }
  if (command == "reset") return resetGame();
  if (command == "close") onCloseScreen();
}

void HiLoGameScript::onPlayNow() {
  if (step_ != Step::Stake) return;
  GS& gs = *GS::Inst;
  const std::string typed = BetInputText->text();
  switch (qm::CheckStake(typed, gs.myProfile.userChip)) {
    case qm::StakeCheck::NoStake:
      return ShowAlert("Alert", kStakeRule);
    case qm::StakeCheck::NotEnoughCoins:
      return ShowAlert("Alert", "You don't have enough coins");
    case qm::StakeCheck::Accepted:
      break;
  }
  // Clears the table and sets cardCount to 0, which the calls-left text below reads. It also sets
  // the step to Stake, so it has to come before the step becomes Calling.
  resetGame();
  // The result is dereferenced unchecked, which relies on CheckStake having accepted this same
  // text.
  betAmount = *qm::ParseStake(typed);
  const int multiplier = gs.HiLoRewardXChips;
  BetAmountText->setText(GS::FormatNumber(betAmount));
  WinAmountText->setText(GS::FormatNumber(qm::HiLoPrize(betAmount, multiplier)));
  AvailableCountText->setText(qm::CallsLeftText(multiplier, cardCount));
  // The stake goes before a card is drawn, so a player who sees the first card has already paid.
  TakeStake(betAmount);
  ButtonInteractable(true);
  step_ = Step::Calling;

  lastCard = GetRandomizeCard(true, nullptr);
  HiLoCard& first = CreateCard(lastCard, *westCardRef);
  Tween::Float(first.node(), 0, 1, kCardFadeSeconds, [this](float a) {
    CardValueUpdateAlphaForFirstCard(a);
  }).Ease(qm::Ease::OutExpo);
  GameInfoObj->SetActive(true);
  BetSelection->SetActive(false);
}

void HiLoGameScript::TakeStake(int64_t stake) {
  // The ledger is given the stake as a negative credit: a stake of 100 is booked as -100.
  ChipLedger::Credit(*GS::Inst, MoneyKind::HiLoStake, -stake);
  RefreshDashboard();
}

void HiLoGameScript::PayPrize() {
  // Cleared first, so that OnDestroyed does not pay the same prize again.
  prizeDue_ = false;
  // A prize is due only when cardCount equals the multiplier, so this is the amount that the
  // screen and the congratulation show. cardCount must not be reset before this line.
  ChipLedger::Credit(*GS::Inst, MoneyKind::HiLoPrize, qm::HiLoPrize(betAmount, cardCount));
  RefreshDashboard();
}

void HiLoGameScript::RefreshDashboard() {
  ShowChips();
  if (DashboardUI::Inst) DashboardUI::Inst->SetuserDetail();
}

// The panel covers the lobby's balance, so the screen shows its own.
void HiLoGameScript::ShowChips() {
  userChipText->setText(GS::FormatNumber(GS::Inst->myProfile.userChip));
}

HiLoCard& HiLoGameScript::CreateCard(const CardPtr& card, qm::Node& place) {
  qm::Node& made = qm::Instantiate(CardPrefeb, *CardContainer);
  // The card hangs under CardContainer and not under the marker, so it takes the marker's world
  // position, not its local one.
  made.setWorldPosition(place.worldPosition());
  auto& cell = *made.GetComponent<HiLoCard>();
  cell.ShowCard(card);
  // The cell starts transparent and the caller has to fade it in. Cards stay in this list, piling
  // up at the west place after right calls, until resetGame destroys them.
  CardList.push_back(&cell);
  CurrentCardCell = &cell;
  return cell;
}

void HiLoGameScript::CardValueUpdateAlphaForFirstCard(float alpha) {
  // Uses the front of the list, not CurrentCardCell: calls are open while the first card is still
  // fading in, and an early one has already made CurrentCardCell the next card.
  if (!CardList.empty()) CardList.front()->canvas->alpha = alpha;
}

void HiLoGameScript::DisplayCardOnStockHolder(bool isHigh) {
  lastCardIsHigh = isHigh;
  step_ = Step::Dealing;
  AvailableCountText->setText(qm::CallsLeftText(GS::Inst->HiLoRewardXChips, cardCount));
  // The new card never has the value of the last one, so a call cannot end in a tie.
  HiLoCard& next = CreateCard(GetRandomizeCard(false, lastCard), *stockCardRef);
  Tween::Float(next.node(), 0, 1, kCardFadeSeconds, [this](float a) {
    CardValueUpdateAlpha(a);
  }).Ease(qm::Ease::OutExpo);
}

// The call is judged the moment the new card is fully shown.
void HiLoGameScript::CardValueUpdateAlpha(float alpha) {
  if (!CurrentCardCell) return;
  CurrentCardCell->canvas->alpha = alpha;
  // JudgeCall leaves the Dealing step at once, so a further update at full alpha does not judge
  // the same card twice.
  if (alpha >= 1.f && step_ == Step::Dealing) JudgeCall();
}

void HiLoGameScript::JudgeCall() {
  HiLoCard& card = *CurrentCardCell;
  // Must be worked out before lastCard is replaced below, as it compares the card on show with the
  // new one.
  const bool right = qm::IsRightCall(lastCard->card_value, card._card->card_value, lastCardIsHigh);
  lastCard = card._card;
  if (!right) {
    // The call buttons were switched off when the call was made and stay off. onPlayNow refuses
    // this step too, so the reset button is what starts a new round.
    step_ = Step::Lost;
    ResetBtn->SetActive(true);
    lossText->setText(kLossText);
    return;
  }
  step_ = Step::Moving;
  // Noted before the turn starts, so that a prize already won is still paid if the screen is
  // destroyed during the animation.
  prizeDue_ = cardCount == GS::Inst->HiLoRewardXChips;
  // The first half of the turn ends midway between the two places: with the stock at x = 400 and
  // the west place at x = 0, the card is enlarged and half turned at x = 200.
  const qm::Vec2 halfway = (stockCardRef->worldPosition() + westCardRef->worldPosition()) * 0.5f;
  Tween::RotateLocal(card.node(), 180, kTurnSeconds);
  Tween::Scale(card.node(), kTurnScale, kTurnSeconds);
  Tween::MoveWorld(card.node(), halfway, kTurnSeconds).OnComplete(node(), [this, &card] {
    onRotateCompletedAnim(card);
  });
}

// The second half: the rotation goes on from 180 to 360, so the card lands upright and at normal
// size on the west place.
void HiLoGameScript::onRotateCompletedAnim(HiLoCard& card) {
  Tween::RotateLocal(card.node(), 360, kTurnSeconds);
  Tween::Scale(card.node(), 1.f, kTurnSeconds);
  Tween::MoveWorld(card.node(), westCardRef->worldPosition(), kTurnSeconds)
      .OnComplete(node(), [this] { onCompletedAnim(true); });
}

void HiLoGameScript::onCompletedAnim(bool /*isNext*/) {
  step_ = Step::Calling;
  const int multiplier = GS::Inst->HiLoRewardXChips;
  if (cardCount == multiplier) {
    // Paying comes before resetGame, which sets cardCount to 0 and would spoil the amount.
    PayPrize();
    ShowAlert("Congratulations", "You won " + std::to_string(qm::HiLoPrize(betAmount, multiplier)) +
                                     " coins in Hi-Lo game");
    resetGame();
  }
  ButtonInteractable(true);
}

void HiLoGameScript::ButtonInteractable(bool on) {
  for (qm::Button* button : btnList) button->setInteractable(on);
}

// Serves the reset button, the start of a round and the end of a won one. It touches neither the
// ledger nor betAmount, so a lost stake is not given back.
void HiLoGameScript::resetGame() {
  lossText->setText("");
  for (HiLoCard* card : CardList) card->node().Destroy();
  CardList.clear();
  // The cell it pointed to is being destroyed; null makes CardValueUpdateAlpha return early.
  CurrentCardCell = nullptr;
  cardCount = 0;
  lastCard = nullptr;
  ButtonInteractable(false);
  ResetBtn->SetActive(false);
  GameInfoObj->SetActive(false);
  BetSelection->SetActive(true);
  AvailableCountText->setText(std::to_string(GS::Inst->HiLoRewardXChips) + "X");
  step_ = Step::Stake;
}

// The stake of a running game stays taken.
void HiLoGameScript::onCloseScreen() {
  closing_ = true;
  ButtonInteractable(false);
  lobby::FadeGroup(*_blurPopup, 1, 0, kPanelFadeSeconds).Delay(kPanelFadeDelay);
  // Starts from the present alpha, since the opening fade of 2 seconds may still be running. The
  // screen is destroyed after 1 second, halfway through this fade, but OutExpo covers most of its
  // range early.
  lobby::FadeGroup(*_blurBG, _blurBG->alpha, 0, kBackdropFadeSeconds);
  qm::Node& self = node();
  self.Invoke("CloseScreen", kDestroyAfter, [&self] { self.Destroy(); });
}

CardPtr HiLoGameScript::GetRandomizeCard(bool isFirst, const CardPtr& card) const {
  const int avoid = isFirst || !card ? 0 : card->card_value;
  auto pick = [avoid](const std::vector<qm::PicturePtr>& sprites) -> CardPtr {
    std::vector<int> values;
    values.reserve(sprites.size());
    for (const auto& sprite : sprites) values.push_back(CardFrom(sprite)->card_value);
    // Values and sprites share their order, so the index picked from the one is valid for the
    // other.
    const auto at = qm::PickHiLoCard(values, avoid, Roll);
    return at ? CardFrom(sprites[*at]) : nullptr;
  };
  std::vector<qm::PicturePtr> deckList;
  for (const auto& entry : GS::Inst->totalCards)
    if (entry && entry->card_sprite) deckList.push_back(entry->card_sprite);
  if (CardPtr drawn = pick(deckList)) return drawn;
  return pick(FullDeck());
}

void HiLoGameScript::ShowAlert(const std::string& title, const std::string& message) {
  // Placed beside the screen rather than inside it, so the notice does not go when the screen is
  // destroyed. A screen without a parent has to hold it itself.
  qm::Node& over = node().parent() ? *node().parent() : node();
  auto& alert = *qm::Instantiate(GS::Inst->alertPrefeb, over).GetComponent<Alert_UI>();
  alert.Show(title, message, {1});  // the centred "OK" that only closes a notice
}

std::string HiLoGameScript::Phase() const {
  // Closing comes first because step_ keeps its value when the screen starts to close.
  if (closing_) return "closing";
  switch (step_) {
    case Step::Stake:
      return "stake";
    case Step::Calling:
      return "calling";
    case Step::Dealing:
      return "dealing";
    case Step::Moving:
      return "moving";
    case Step::Lost:
      return "lost";
  }
  return "";
}

qm::Json HiLoGameScript::DescribeState() const {
  // A missing card becomes JSON null. "newCard" is null as well while only the first card lies on
  // the table, because that one is already "lastCard".
  auto name = [](const CardPtr& card) { return card ? qm::Json(card->card_name) : qm::Json(); };
  return {{"name", "HiLoGameScript"},
          {"panel", GameInfoObj->activeSelf() ? "GameInfoObj" : "BetSelection"},
          {"phase", Phase()},
          {"BetInputText", BetInputText->text()},
          {"betAmount", betAmount},
          {"BetAmountText", BetAmountText->text},
          {"WinAmountText", WinAmountText->text},
          {"winXText", winXText->text},
          {"cardCount", cardCount},
          {"lastCard", name(lastCard)},
          {"newCard",
           CurrentCardCell && CardList.size() > 1 ? name(CurrentCardCell->_card) : qm::Json()},
          {"AvailableCountText", AvailableCountText->text},
          {"lossText", lossText->text},
          {"userChipText", userChipText->text},
          {"ResetBtn", ResetBtn->activeSelf()},
          {"callsInteractable", btnList[0]->interactable() && btnList[1]->interactable()}};
}

void RegisterHiLo() {
  auto& components = qm::ComponentRegistry::Instance();
  components.Register<HiLoGameScript>("HiLoGameScript");
  components.Register<HiLoCard>("HiLoCard");
  qm::StateRegistry::Instance().Register("hilo", []() -> qm::Json {
    // Inst is read at each query, so the entry follows a newly opened game and gives null when
    // there is none.
    return HiLoGameScript::Inst ? HiLoGameScript::Inst->DescribeState() : qm::Json();
  });
}
