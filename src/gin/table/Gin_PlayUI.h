#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/cards/Card.h"
#include "engine/input/KeyInput.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "gin/rules/GinRound.h"
#include "gin/rules/GinRoundSight.h"
#include "gin/rules/TurnPrompt.h"
#include "shared/table/TapSignal.h"

namespace qm {
template <class Owner>
class StateFields;
class Button;
class Image;
class Node;
class Text;
}  // namespace qm

class Gin_CardCell;

// One seat's display: name, chips and picture.
struct PlayerDATA {
  int64_t chipAmount = 0;
  qm::Text* Name = nullptr;
  qm::Text* Chips = nullptr;
  qm::Image* ProfilePic = nullptr;
};

// The Gin table of the scene "GinPlaying": seats the user and the robots of GS.roboDetails and
// shows each round of its GinRound model, from the shuffle to the declaration: every action the
// model applies (the user's through the table's buttons and cards, the robots' as they choose) is
// animated here with the table's timings. Scene references are bound by node name when the scene
// is built. Player numbers: 0 the user, 1 and 2 the robots; seats index the per-seat views, and
// with two players the robot sits at seat 2.
class Gin_PlayUI : public qm::Component, public qm::KeyHandler {
 public:
  static Gin_PlayUI* Inst;
  static constexpr int kSeats = 3;
  static constexpr int kHandSlots = 11;
  static constexpr float kInputLockSeconds = 1.2f;
  static constexpr const char* kCloseAsk = "Leave the table? The boot is lost.";

  // The round as the table shows it: the user's card views in the hand's order, the view of
  // the open card, and what the user is shown of their turn.
  std::vector<Gin_CardCell*> UserCards;
  Gin_CardCell* OpenCard = nullptr;
  qm::TapSignal OnCardTapAction;  // heard by every hand card whose gestures are on
  bool isToastShow = false, isToastShow1 = false;
  int roundDeclare = -1;  // who declared, once the table shows the declaration
  int card_no = 0;
  int totalcard_dist = 0;
  int userdeadwood = 0;  // the user's deadwood as the label shows it
  int resultCount = 0;
  SortType _sortType = SortType::SortAAA;
  CardList originalCard;
  int GroupNumber = 0;
  std::string _tmp_card;  // the card the user's last declaration count left out
  int wait = 1;
  int declareIndex = -1;
  // The round's deal number and its 52 cards in dealing order (core/cards/DealNumber.h).
  uint32_t dealNumber = 0;
  std::vector<std::string> dealtOrder;

  // Scene references.
  qm::Node* countdownObj = nullptr;
  qm::Text* countdownTxt = nullptr;
  qm::Node* deckObj = nullptr;
  qm::Text* totaldeckTxt = nullptr;
  std::vector<qm::Node*> userCardRef;
  std::vector<qm::Node*> deckCardRef;
  std::vector<qm::Node*> backCardRef;
  std::vector<qm::Node*> collectRef;
  qm::Node* deckBGRef = nullptr;
  std::vector<PlayerDATA> playerData;
  std::vector<qm::Node*> turnIndicator;
  std::vector<qm::Text*> playerPoints;
  qm::Text* userDeadwood = nullptr;
  qm::Text* knockHint = nullptr;  // under the deadwood: what its second number means
  qm::Text* gamePoint = nullptr;
  qm::Text* gameRound = nullptr;
  qm::Node* UserCardParent = nullptr;
  qm::Node* TempCardParent = nullptr;
  qm::Node* TempCoinParent = nullptr;
  qm::Button* deckInitCard = nullptr;
  std::array<qm::Color, 3> seqColor{qm::Color::Hex(0xFFE39AFF), qm::Color::Hex(0xA8E6FFFF),
                                    qm::Color::White()};
  qm::Text* _gameModeImg = nullptr;
  std::vector<std::string> _gamesTypesprite{"STRAIGHT GIN", "GIN RUMMY", "OKLAHOMA GIN"};
  qm::Node* EventSystemObj = nullptr;
  std::vector<qm::Node*> tableBtnObj;    // [0] pass, [1] knock, [2] gin
  std::vector<qm::Node*> handIndicator;  // [0] at the open card, [1] at the stock
  std::string turnPrefeb = "Gin_TurnLabel";
  qm::Node* potAmount = nullptr;
  qm::Text* potAmountTxt = nullptr;
  qm::Node* _2xoklahomaObj = nullptr;
  qm::Node* _player1 = nullptr;
  std::vector<qm::Node*> seatPanels;
  // Whose turn, beside the seat's glow: a ring round the seat and a line of text.
  std::vector<qm::Node*> turnRing;
  qm::Node* turnPrompt = nullptr;
  qm::Text* turnPromptTxt = nullptr;
  int turnSeat = -1;
  // The keyboard: the highlighted hand card (an index in the hand's left-to-right order, -1 for
  // none), its marker, and the list of keys that F1 or the "keys" button shows.
  int keyFocus = -1;
  qm::Node* keyCursor = nullptr;
  qm::Node* keysPanel = nullptr;
  // The coach's hint: what the user's turn calls for, shown on "hint" (or the H key).
  qm::Node* hintPanel = nullptr;
  qm::Text* hintTxt = nullptr;
  // The user's hand is drawn this much larger with the large-cards option (1 without it).
  float handScale = 1.f;

  ~Gin_PlayUI() override;

  // The round being shown; null before the first deal.
  const qm::GinRound* round() const { return round_ ? &*round_ : nullptr; }
  qm::GinRound* round() { return round_ ? &*round_ : nullptr; }
  // The user's turn is under way: they may take, draw, pass, discard or declare.
  bool userTurn() const;
  // No turn can be played: before the deal is out and the first turn begun, and after the
  // user's declaration.
  bool isDistributing() const;
  // The user holds a drawn card.
  bool cardTaken() const;
  bool isTurnReveal() const { return round_ && !round_->openCardPhase(); }
  int COUNT() const { return round_ ? round_->turnsBegun() : 0; }
  int firstTurn() const { return round_ ? round_->firstTurn() : 0; }
  int targetDeadwood() const { return round_ ? round_->knockLimit() : 10; }
  bool isOklahamaSpade() const { return round_ && round_->doubled(); }
  // Cards left in the stock (the whole deck until it is dealt).
  size_t StockCount() const;
  // The match's running totals, kept from round to round.
  const qm::GinMatchPoints& match() const { return match_; }
  int usertotalpoint() const { return static_cast<int>(match_.total(qm::GinRound::kUser)); }
  // Scores a declared round into the match's totals and shows the robots' new totals in their
  // seats' records; the settlement screen calls it and shows the scoring.
  qm::RoundScore SettleRound(const qm::RoundScoreInput& round);

  // Table and rounds.
  void StartGameRound();
  void SetRoundDetails(bool isResume);
  void SeatUser();
  // With the large-cards option: the hand's slots and cards as large as the width of the table
  // and the controls above the hand allow.
  void EnlargeHand();
  // A card that changed parent keeping its world size grows or shrinks back to its new
  // parent's own size (only ever needed while the hand is drawn large).
  void MatchHandScale(qm::Node& card);
  void SetPlayingData();
  void NextTurn();
  void TurnIndication(int index);
  void LabelAnimate(int lblIndex, int index);
  void RoundResult();
  void DeclareROBOT(int index);
  void ClearResult();
  void OnGamesOptions(const std::string& option);
  void OnPlayingOptionClick(const std::string& option);
  void UserShowOptions();
  CardList CurrentUsercards() const;

  // The user's hand.
  void TakeCardFromDeck(int index);
  void ThrowCard(Gin_CardCell* card);
  void SortCards();
  void ResetAllCards();
  void ClearReassign();
  void SetDeadWood();
  void PlayerKnockGin(const std::string& str);

  // The robot's turn; index is the robot's seat.
  qm::Sequence RobotTakeCard(int index);
  qm::Sequence RobotThrowCard(int index);

  // Hints of the card gestures, each with its rate limit.
  void DiscardHint();
  void ShowToast(const std::string& text);

  // Input lock: the scene's event system off, and on again after the given real time unless a
  // declaration has locked the table meanwhile.
  void LockInput(float seconds);
  void SetInputEnabled(bool on);

  // Seats and places.
  int SeatOf(int player) const;
  qm::Vec2 SlotPosition(int slot) const;
  qm::Vec2 StockPosition() const;
  qm::Vec2 DiscardPosition() const;
  int DrawSlot() const;
  bool IsTableButtonShown(int index) const;
  bool IsHintShown(int index) const;
  // A card view from the card template under parent, at a world position.
  Gin_CardCell& MakeCardView(qm::Node& parent, CardPtr card, bool faceUp, qm::Vec2 at);
  // A view is going away: forget it wherever the table holds it.
  void ForgetCardView(Gin_CardCell* cell);
  // The hand's card views changed order (a drag swapped two): the round takes the new order.
  void TakeHandOrder();

  // Properties: seqColor (three colours: the two meld tints, then the discard tint), modeNames
  // (the mode label per GameMode).
  void Configure(const qm::Json& props);

  // What the automation driver shows under "table", whole or one field at a time.
  qm::Json DescribeState() const;
  static const qm::StateFields<Gin_PlayUI>& StateFieldTable();

  void OnCreated() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  // The back key asks to leave the table, as the "back" button does; the other keys play (see
  // Gin_PlayUIKeys.cpp), each through the button or card a touch would use.
  bool OnKey(const std::string& key) override;
  // The window's close button asks first while the match is on, as the "back" button does.
  bool OnCloseRequest() override;
  void OnDestroyed() override;

  // The hand's views in the round's order of the user's hand (left to right once settled).
  std::vector<Gin_CardCell*> HandInOrder() const;
  void ShowKeys(bool shown);

  // What the seats have seen of the round: the coach, the Expert and the review read it.
  const qm::gin_bits::GinRoundSight& sight() const { return sight_; }
  // The coach's advice for the user's turn in the hint panel; counted as a hint used. Off the
  // user's turn the panel says to wait and nothing is counted.
  void ShowCoachHint();
  void HideCoachHint();
  // "Your best play this round": the user's turns the coach would have played otherwise.
  std::string BestPlayReview() const;

 private:
  void BindSceneReferences();
  void StartMatch();
  void RouteButtons();
  void SetCountDownAndStartGame();
  void DealFromNumber();
  void CountdownTick();
  qm::Sequence BootCollection();
  void DeductPlayersChip();
  qm::Sequence DealCards();
  void DealStep();
  qm::Sequence TurnUserCardsUp();
  void OpenCardTurn();
  void StartGame();
  void StartUserTurn();
  void RefreshStockLabel();
  void RefreshSeat(int seat);
  void ShowHints(bool atOpenCard, bool atStock);
  void HideTableButtons();
  qm::Node* OpenAlert(const std::string& title, const std::string& message,
                      const std::vector<int>& buttons);
  qm::Sequence ArrangeHandViews();
  qm::Sequence UnlockInputLater(float seconds);
  void FlyToHand(Gin_CardCell& view);
  void ShowOpenCardWithImage(Gin_CardCell& view, float flight, float firstTurn);
  void LandOnPile(Gin_CardCell& view, float flight);
  void MeldTints();
  qm::Json DescribeAlert() const;
  qm::Json HandNamesInOrder() const;
  void RefreshTurnPrompt();
  void PlaceKeyCursor();
  bool PressIfUsable(qm::Node* buttonNode);
  bool KeyOnHand(const std::string& key);
  void MoveFocusedCard(int step);
  bool CoveredByPopup() const;

  const std::string& RobotNameAtSeat(int seat) const;
  // Applies an action of the player on turn to the round and shows the robots' hands as they
  // now stand; the card that moved, if any.
  CardPtr ApplyToRound(const qm::GinAction& action);
  // The robot on turn chooses: the Classic robot through the round, the Expert from its sight.
  qm::GinAction ChooseRobotAction();
  // At an Expert table the robots' hands carry their best melds, so that the round counts and
  // the settlement shows them as the Expert melds.
  void MarkExpertHands();
  void ShowRobotHands();
  qm::GinAction UserDeclaration(const std::string& option) const;

  std::optional<qm::GinRound> round_;
  qm::gin_bits::GinRoundSight sight_;
  qm::GinMatchPoints match_{2, 0};
  std::array<qm::Vec2, 2> hintRest_{};
  std::optional<qm::TurnPromptFacts> promptFacts_;  // what the shown prompt was made from
};
