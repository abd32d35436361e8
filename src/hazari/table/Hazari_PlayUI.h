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
#include "hazari/rules/CardSortingUitility.h"
#include "hazari/rules/HazariRound.h"
#include "hazari/rules/HazariScoreSheet.h"
#include "hazari/views/Hazari_KindLabel.h"
#include "shared/table/TapSignal.h"

namespace qm {
template <class Owner>
class StateFields;
class Button;
class Node;
class Text;
}  // namespace qm

class Hazari_CardCell;
class Hazari_Player;

// The Hazari table of the scene "HazariPlaying": the user in seat 0 at the bottom, robot i of
// GS.roboDetails in seat i + 1 (left, top, right). It steps a HazariRules::HazariRound through
// the deal, the arrangement phase and the plays, and shows and animates what the round says.
// Scene references are bound by node name when the scene is built.
class Hazari_PlayUI : public qm::Component, public qm::KeyHandler {
 public:
  static Hazari_PlayUI* Inst;
  static constexpr int kSeats = HazariRules::kSeats;
  static constexpr int kReadySeconds = 30;

  // Scene references.
  qm::Node* countdownObj = nullptr;
  qm::Node* deckObj = nullptr;
  qm::Text* countdownTxt = nullptr;
  std::vector<qm::Node*> userCardRef;
  std::vector<qm::Node*> backCardRef;
  qm::Node* deckCardRef = nullptr;
  qm::Node* btnReady = nullptr;
  qm::Node* btnSort = nullptr;
  // The coach's hint in the arrangement phase: its button and the line naming the groups' kinds.
  qm::Node* btnHint = nullptr;
  qm::Text* hintTxt = nullptr;
  std::vector<std::vector<qm::Node*>> AllUserDeckCard;
  std::vector<Hazari_Player*> playerData;
  qm::Text* gameRound = nullptr;
  qm::Node* UserCardParent = nullptr;
  qm::Node* TempCardParent = nullptr;
  qm::Node* TempCoinParent = nullptr;
  qm::Node* EventSystemObj = nullptr;
  qm::Node* potAmount = nullptr;
  qm::Text* potAmountTxt = nullptr;
  std::array<qm::Node*, 2> boundaryRect{};

  // Table state.
  std::vector<Hazari_CardCell*> UserCards;
  qm::TapSignal OnCardTapAction;  // heard by every hand card whose gestures are on
  bool isDistributing = false;
  int _first = 0;
  int card_no = 0;
  int totalcard_dist = 0;
  CardSortingUitility _cardSorting;
  bool isArrangingCards = false;
  int keyCard_ = -1;  // the card the arrows chose in the hand, -1 for none
  std::vector<Hazari_CardCell*> _TableDeckCardlist;
  uint64_t _readyTimerRoutine = 0;

  ~Hazari_PlayUI() override;

  // Rounds.
  void StartRound();
  void SetRoundDetails(bool isResume);
  void StartReadyTIMER(int time);
  void OnReady();
  void NextTurn();
  void TurnIndication(int seat);
  void OnGamesOptions(const std::string& option);
  void OnPlayingOptionClick(const std::string& option);
  void SetPlayingData();
  // Every seat's chip count as it stands.
  void RefreshChips();

  // Hand resolution and the end of a round.
  void PlayerHandWon();
  void ClearTableCards(std::vector<Hazari_CardCell*>& cards);
  void DeclareROBOT(int seat);
  void ClearResult();
  void WinnerDeclare(const HazariRules::SeatScores& totalScoreList);

  // The user's hand.
  static CardList GetCardsList(const std::vector<Hazari_CardCell*>& cards);
  void ClearReassign();
  void RearrangeUserCards();
  qm::Vec2 calculatedPosition(int index, bool isDealing, int startIndex) const;
  void ReArrangeGroup();
  void CardTapAction(const std::string& name);
  float HandSlotX(int slot) const;
  void ForgetCardView(Hazari_CardCell* cell);

  // The table's rules for the groups on it.
  const std::vector<CardList>& TableDeckCardList() const;
  void SetHighCardShadow();

  // The round in play; none before the first deal.
  const std::optional<HazariRules::HazariRound>& round() const { return round_; }
  // The current round's hands so far, for the scoreboard.
  const HazariRules::RoundHands& handsWon() const { return handsWon_; }
  bool inputEnabled() const;

  // What the automation driver shows under "hazari", whole or one field at a time.
  qm::Json DescribeState() const;
  static const qm::StateFields<Hazari_PlayUI>& StateFieldTable();

  void OnCreated() override;
  void OnStart() override;
  // The back key asks to leave the table, as the "back" button does; the arrangement's keys.
  bool OnKey(const std::string& key) override;
  static constexpr const char* kKeysHelp =
      "Keys: ← → choose a card · Shift moves it · S sort · Enter ready";
  // The window's close button asks first while the game is on.
  bool OnCloseRequest() override;
  void OnDestroyed() override;

 private:
  void BindSceneReferences();
  bool CoveredByQuestion() const;
  void ChooseCard(int step);
  void MoveChosenCard(int step);
  float ChosenLift(int index) const;
  void RouteButtons();
  void SetCountDownAndStartGame();
  qm::Sequence CollectBootAmount();
  void DeductPlayersChip();
  qm::Sequence StartCardDistribution();
  void CardDistributionToPlayer();
  qm::Sequence OpenUserCard();
  qm::Sequence ReadyTimerStart(int time);
  qm::Sequence SortCard(CardList order);
  void StartSortCard();
  void ShowHint();
  void HideHint();
  void PlaceInOrder(const CardList& order);
  void ThrowCard();
  qm::Sequence AfterUserThrow();
  qm::Sequence RobotThrowCard(int seat);
  void ShowOpenCardWithImage(Hazari_CardCell& view);
  void ShowStatus(const std::string& text);
  void HideStatus();
  void SyncRobotHands();
  void SetInputEnabled(bool on);
  void OpenExitAlert();
  Hazari_CardCell& MakeCardView(qm::Node& parent, CardPtr card, qm::Vec2 at);
  void MakeKindLabels();
  void ShowHandKinds();
  void ShowPlayedKinds();
  void HidePlayedKinds();
  qm::Json DescribeSeats() const;
  qm::Json DescribeTable() const;

  std::optional<HazariRules::HazariRound> round_;
  HazariRules::RoundHands handsWon_;
  uint64_t sortRoutine_ = 0;
  CardList sortOrder_;  // the order the running sortRoutine_ lays out
  // The kind of each of the user's groups while arranging, and of each seat's group on the table.
  std::vector<Hazari_KindLabel> handKinds_;
  std::array<Hazari_KindLabel, kSeats> playedKinds_;
  std::array<CardList, kSeats> playedGroups_;
};
