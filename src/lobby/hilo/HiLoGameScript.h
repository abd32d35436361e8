#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/cards/Card.h"
#include "engine/input/KeyInput.h"
#include "engine/scene/Component.h"

namespace qm {
class Button;
class InputField;
class Node;
class OpacityGroup;
class Text;
}  // namespace qm

class HiLoCard;

// The Hi-Lo mini-game over the lobby: the user stakes chips and calls, card after card, whether
// the card on show is higher ("high") or lower ("low") than the next; five right calls in a row
// pay five times the stake, a wrong one loses it. It destroys itself when closed.
class HiLoGameScript : public qm::Component, public qm::KeyHandler {
 public:
  static HiLoGameScript* Inst;
  static constexpr const char* kLossText = "Opps You have loss the coins";

  std::vector<qm::Button*> btnList;  // 0 "high", 1 "low"
  qm::InputField* BetInputText = nullptr;
  qm::Text* winXText = nullptr;
  qm::Text* BetAmountText = nullptr;
  qm::Text* WinAmountText = nullptr;
  qm::Text* AvailableCountText = nullptr;
  qm::Text* lossText = nullptr;
  qm::Text* userChipText = nullptr;
  qm::Node* stockCardRef = nullptr;
  qm::Node* westCardRef = nullptr;
  std::string CardPrefeb = "HiLoCard";
  qm::Node* CardContainer = nullptr;
  qm::Node* BetSelection = nullptr;
  qm::Node* GameInfoObj = nullptr;
  qm::Node* ResetBtn = nullptr;
  int64_t betAmount = 0;
  int32_t cardCount = 0;
  CardPtr lastCard;
  qm::OpacityGroup* _blurBG = nullptr;
  qm::OpacityGroup* _blurPopup = nullptr;
  std::vector<HiLoCard*> CardList;
  HiLoCard* CurrentCardCell = nullptr;
  bool lastCardIsHigh = false;

  ~HiLoGameScript() override;
  void OnCreated() override;
  void OnStart() override;
  void OnDestroyed() override;
  bool OnKey(const std::string& key) override;

  // "playnow", "high", "low", "reset" or "close".
  void HiLoButtons(const std::string& command);
  void onPlayNow();
  void onHigh() { HiLoButtons("high"); }
  void onLow() { HiLoButtons("low"); }
  void ButtonInteractable(bool on);
  void resetGame();
  void onCloseScreen();
  // A new card: a uniform entry of the deck list, of another value than `card` unless isFirst.
  // When the deck list cannot give one, a full deck of 52 does.
  CardPtr GetRandomizeCard(bool isFirst, const CardPtr& card) const;

  // Where the game stands: "stake", "calling", "dealing", "moving", "lost" or "closing".
  std::string Phase() const;
  qm::Json DescribeState() const;

 private:
  enum class Step { Stake, Calling, Dealing, Moving, Lost };

  void DisplayCardOnStockHolder(bool isHigh);
  HiLoCard& CreateCard(const CardPtr& card, qm::Node& place);
  void CardValueUpdateAlphaForFirstCard(float alpha);
  void CardValueUpdateAlpha(float alpha);
  void JudgeCall();
  void onRotateCompletedAnim(HiLoCard& card);
  void onCompletedAnim(bool isNext);
  void ShowAlert(const std::string& title, const std::string& message);
  // The two money events of the game, each in one place.
  void TakeStake(int64_t stake);
  void PayPrize();
  void RefreshDashboard();
  void ShowChips();

  Step step_ = Step::Stake;
  bool closing_ = false;
  bool prizeDue_ = false;  // the fifth right call was judged and is not paid yet
};

// Makes "HiLoGameScript" and "HiLoCard" known to templates and publishes the open game under
// "hilo" in the driver's state.
void RegisterHiLo();
