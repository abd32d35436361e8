/*
 * Runs a Hazari table on screen, from collecting the boots through dealing, arranging and playing
 * to the hand-over to the scoreboard. The round object decides whose turn it is and which cards
 * are played; the views only follow it, so both must start from the same deck and hold the user's
 * cards in the same order. Work that takes time runs as sequences on the table's node, each
 * starting the next stage when it ends. The arrangement phase is the one stage the user can cut
 * short, and OnReady closes it. Robots' hands are copied back from the round whenever it changes
 * them.
 */
#include "hazari/table/Hazari_PlayUI.h"

#include <algorithm>
#include <utility>

#include "core/state/ChipLedger.h"
#include "core/state/GS.h"
#include "core/state/SoundIds.h"
#include "core/util/ShownName.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/template/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hazari/rules/HazariLog.h"
#include "hazari/rules/HazariRules.h"
#include "hazari/score/Hazari_SoloScoreUI.h"
#include "hazari/score/Hazari_WinUI.h"
#include "hazari/table/HazariTableHooks.h"
#include "hazari/views/Hazari_CardCell.h"
#include "hazari/views/Hazari_Player.h"
#include "platform/Log.h"
#include "platform/ToastHelper.h"
#include "platform/Vibration.h"
#include "shared/Alert_UI.h"
#include "shared/CoinCollectCell.h"
#include "shared/HowToPlayUI.h"
#include "shared/NodeLookup.h"
#include "shared/table/TableNodes.h"
#include "shared/table/TableTexts.h"

using qm::Ease;
using qm::Node;
namespace Tween = qm::Tween;
using qm::Vec2;

Hazari_PlayUI* Hazari_PlayUI::Inst = nullptr;

// ---- start-up ----

namespace {

// Also the time CollectBootAmount waits before it shows the pot, so the amount appears as the
// coins land.
constexpr float kCoinFlight = 1.5f;
constexpr float kDealInterval = 0.04f;
constexpr float kDealFlight = 0.5f;
// Shorter than kDealFlight, so a card dealt to a robot vanishes just before its flight ends.
constexpr float kRobotCardLife = 0.4f;
// Four hands of 13 cards make 52.
constexpr int kDeckSize = HazariRules::kSeats * HazariRules::kHandCards;
// Played cards stay large enough for their corners to be read at 800 x 450.
constexpr float kPlayedScale = 0.7f;

}  // namespace

Hazari_PlayUI::~Hazari_PlayUI() {
  if (Inst == this) Inst = nullptr;
}

void Hazari_PlayUI::OnCreated() {
  Inst = this;
  BindSceneReferences();
  MakeKindLabels();
  RouteButtons();
}

// The toast place set in OnStart is given back here, so later scenes do not inherit the table's.
void Hazari_PlayUI::OnDestroyed() {
  if (Inst == this) Inst = nullptr;
  ToastHelper::ResetPlace();
}

// Looks up the nodes the table works with. The lists are cleared first and get an entry even for a
// missing node, so their indexes stay equal to the seat or card position.
void Hazari_PlayUI::BindSceneReferences() {
  Node& root = node();
  const tablenodes::SceneNodes nodes(root, "Hazari_PlayUI");
  countdownObj = nodes.At("countdownObj");
  deckObj = nodes.At("deckObj");
  countdownTxt = ComponentAt<qm::Text>(root, "countdownTxt");
  userCardRef.clear();
  for (int i = 0; i < HazariRules::kHandCards; ++i)
    userCardRef.push_back(nodes.At("userCardRef" + std::to_string(i)));
  deckCardRef = nodes.At("deckCardRef");
  btnReady = nodes.At("btnReady");
  btnSort = nodes.At("btnSort");
  btnHint = nodes.At("btnHint");
  hintTxt = ComponentAt<qm::Text>(root, "hintTxt");
  backCardRef.clear();
  AllUserDeckCard.clear();
  playerData.clear();
  static const char* kDeckRefs[] = {"_myDeckCardRef", "_player1DeckCardRef", "_player2DeckCardRef",
                                    "_player3DeckCardRef"};
  // Seat 0 is the user and the robots follow, in the order of kDeckRefs.
  for (int seat = 0; seat < kSeats; ++seat) {
    Node* widget = nodes.At("player" + std::to_string(seat));
    playerData.push_back(widget ? widget->GetComponent<Hazari_Player>() : nullptr);
    backCardRef.push_back(nodes.At("backCardRef" + std::to_string(seat)));
    std::vector<Node*> slots;
    if (Node* group = nodes.At(kDeckRefs[seat]))
      for (const auto& slot : group->children()) slots.push_back(slot.get());
    AllUserDeckCard.push_back(slots);
  }
  gameRound = ComponentAt<qm::Text>(root, "gameRound");
  UserCardParent = nodes.At("UserCardParent");
  TempCardParent = nodes.At("TempCardParent");
  TempCoinParent = nodes.At("TempCoinParent");
  EventSystemObj = nodes.At("EventSystemObj");
  potAmount = nodes.At("potAmount");
  potAmountTxt = ComponentAt<qm::Text>(root, "potAmountTxt");
  boundaryRect = {nodes.At("boundaryRect0"), nodes.At("boundaryRect1")};
}

// The table's own buttons send their commands to its two option handlers; the scoreboard and the
// result screen wire their own.
void Hazari_PlayUI::RouteButtons() {
  static const std::vector<std::string> kMenu = {"back", "setting", "scoreboard", "howToPlay"};
  static const std::vector<std::string> kGame = {"ready", "sort", "hint"};
  // Walks the node tree with an explicit stack instead of recursion.
  std::vector<Node*> stack = {&node()};
  while (!stack.empty()) {
    Node* at = stack.back();
    stack.pop_back();
    // Skipping the node before its children are pushed leaves out the whole screen below it.
    if (at->GetComponent<Hazari_SoloScoreUI>() || at->GetComponent<Hazari_WinUI>()) continue;
    if (auto* button = at->GetComponent<qm::Button>()) {
      const auto is = [&](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), button->command) != list.end();
      };
      if (is(kMenu)) button->AddListener([this](const std::string& c) { OnPlayingOptionClick(c); });
      if (is(kGame)) button->AddListener([this](const std::string& c) { OnGamesOptions(c); });
    }
    for (const auto& child : at->children()) stack.push_back(child.get());
  }
}

void Hazari_PlayUI::OnStart() {
  ToastHelper::SetPlace(tablenodes::kToastPlace);
  // StartRound raises this to 1, the number that makes SetCountDownAndStartGame collect the boots.
  GS::Inst->roundNumber = 0;
  StartRound();
  HazariTableHooks::ShowBanner();
}

void Hazari_PlayUI::SetPlayingData() {
  SetText(playerData[0]->coinsTxt, GS::FormatNumber(GS::Inst->myProfile.userChip));
}

// ---- rounds ----

void Hazari_PlayUI::StartRound() {
  GS& gs = *GS::Inst;
  gs.roundNumber += 1;
  gs.ShuffleCardAssign();
  isDistributing = true;
  SetRoundDetails(false);
  SetCountDownAndStartGame();
  // Comes after SetRoundDetails because the scoreboard copies the names and pictures that it has
  // just put on the seats.
  if (Hazari_SoloScoreUI::Inst) Hazari_SoloScoreUI::Inst->Init();
}

// Empties the last round's state and fills in the seats. With isResume the robots keep their cards
// and deadwood.
void Hazari_PlayUI::SetRoundDetails(bool isResume) {
  GS& gs = *GS::Inst;
  UserCards.clear();
  // Until the next deal there is no round, and NextTurn and OnReady return at once.
  round_.reset();
  handsWon_.clear();
  SetText(gameRound, std::to_string(gs.roundNumber));
  for (int seat = 0; seat < kSeats; ++seat) {
    Hazari_Player* widget = playerData[seat];
    if (!widget) continue;
    widget->Clear();
    if (seat == 0) {
      if (widget->Profile) widget->Profile->setPicture(gs.profilePic);
      SetText(widget->userName, ShownName(gs.myProfile.UserName, kSeatNameCharacters));
      SetText(widget->coinsTxt, GS::FormatNumber(gs.myProfile.userChip));
      continue;
    }
    // Robot n sits at seat n + 1, so with two robots seat 3 has nobody and stays cleared.
    if (seat > static_cast<int>(gs.roboDetails.size())) continue;
    TablePlayerInfo& robot = *gs.roboDetails[seat - 1];
    if (widget->Profile) widget->Profile->setPicture(robot.playerProPic);
    SetText(widget->userName, ShownName(robot._detail->username, kSeatNameCharacters));
    SetText(widget->coinsTxt, GS::FormatNumber(robot._detail->chip));
    if (!isResume) {
      robot.playerDeadwood = 0;
      robot.player_cards = CardList();
    }
  }
}

void Hazari_PlayUI::SetCountDownAndStartGame() {
  // Boots are paid once per game, so later rounds go straight to the deal with a random seat to
  // start.
  if (GS::Inst->roundNumber > 1) {
    GS::Inst->turnNumber = qm::Random::Range(0, kSeats);
    node().StartSequence(StartCardDistribution());
    return;
  }
  ShowStatus("Collecting boot amount.");
  node().StartSequence(CollectBootAmount());
}

// Sends a coin from each seat to the pot, takes the boots, and deals once the coins have landed.
qm::Sequence Hazari_PlayUI::CollectBootAmount() {
  GS& gs = *GS::Inst;
  gs.PlaySFX(kSfxChips);
  // Without a pot node the coins fly to the table's own position.
  const Vec2 pot = potAmount ? potAmount->worldPosition() : node().worldPosition();
  for (Hazari_Player* widget : playerData) {
    if (!widget || !TempCoinParent) continue;
    Node& coin = qm::Instantiate(gs.coincollectPrefeb, *TempCoinParent);
    coin.setWorldPosition((widget->coinsRef ? widget->coinsRef : &widget->node())->worldPosition());
    coin.setLocalScale(1.f);
    if (auto* cell = coin.GetComponent<CoinCollectCell>()) {
      cell->SetAmount(GS::FormatNumber(gs.boot_amount));
      cell->MoveTransformTarget(kCoinFlight, pot);
    }
  }
  // The quest steps first: the boot's commit then stores them with it, whatever happens later.
  HazariTableHooks::UpdateQuest(QuestType::PlayGame, 1, gs._gameMode);
  HazariTableHooks::UpdateQuest(QuestType::PlayGameChips, gs.boot_amount, GameMode::ginrummy);
  // Taken before the wait, so the charge does not depend on the coins' flight.
  DeductPlayersChip();
  co_await qm::WaitForSecondsRealtime(kCoinFlight);
  // A boot of 500 shows a pot of 2000.
  SetText(potAmountTxt, GS::FormatNumber(kSeats * gs.boot_amount));
  tablenodes::SetActive(potAmount, true);
  gs.turnNumber = qm::Random::Range(0, kSeats);
  co_await StartCardDistribution();
}

void Hazari_PlayUI::DeductPlayersChip() {
  GS& gs = *GS::Inst;
  ChipLedger::TakeBoots(gs);
  // Writes the seats' amounts again now that the boots are gone.
  RefreshChips();
}

// Shows everybody's current chips; the result screen calls it too, after the payout.
void Hazari_PlayUI::RefreshChips() {
  GS& gs = *GS::Inst;
  SetPlayingData();
  for (size_t k = 0; k < gs.roboDetails.size() && k + 1 < playerData.size(); ++k)
    if (playerData[k + 1])
      SetText(playerData[k + 1]->coinsTxt, GS::FormatNumber(gs.roboDetails[k]->_detail->chip));
}

// Clears the status away, deals the deck one card at a time and sets up the robots' hands before
// the user's cards are opened.
qm::Sequence Hazari_PlayUI::StartCardDistribution() {
  if (countdownObj) Tween::Scale(*countdownObj, Vec2{1, 0}, 0.2f).Ease(Ease::OutExpo);
  co_await qm::WaitForSecondsRealtime(0.2f);
  tablenodes::SetActive(countdownObj, false);
  tablenodes::SetActive(deckObj, true);
  if (deckObj) deckObj->setLocalScale(1.f);
  co_await qm::WaitForSecondsRealtime(0.1f);
  GS& gs = *GS::Inst;
  card_no = 0;
  totalcard_dist = 0;
  _first = gs.turnNumber;
  // The round deals the same deck the same way; the views below only show it card by card.
  round_.emplace(gs.totalCards, gs.turnNumber);
  handsWon_.clear();
  // Each pass takes a card off gs.totalCards, so the round above had to be built from the full
  // deck first. The deck must hold kDeckSize cards, since only a dealt card advances the count.
  while (totalcard_dist < kDeckSize) {
    CardDistributionToPlayer();
    co_await qm::WaitForSecondsRealtime(kDealInterval);
  }
  for (int seat = 1; seat < kSeats; ++seat) {
    CardList& cards = gs.roboDetails[seat - 1]->player_cards;
    // The robots' hands are sorted and handed to the round at once; the user's order follows in
    // OnReady.
    GS::SortByValueColor(cards);
    round_->Arrange(seat, cards);
  }
  co_await OpenUserCard();
}

// Deals the last card of the deck to the seat in _first and moves on to the next seat. The user's
// card keeps its view; a robot's view is only for show, and the card itself goes into
// player_cards.
void Hazari_PlayUI::CardDistributionToPlayer() {
  GS& gs = *GS::Inst;
  if (gs.totalCards.empty()) return;
  CardPtr card = gs.totalCards.back();
  gs.totalCards.pop_back();
  const int seat = _first;
  Node& parent = seat == 0 ? *UserCardParent : *TempCardParent;
  Hazari_CardCell& view = MakeCardView(parent, card, deckCardRef->worldPosition());
  view.SetGestures(seat == 0);
  // Sounds for every second card, since the deal is faster than the sound needs to be heard.
  if (totalcard_dist % 2 == 0 && gs.isSoundOn) gs.PlaySFX(kSfxCard);
  if (seat == 0) {
    // card_no counts the user's cards alone, so it picks the next free place in the hand.
    Tween::MoveWorld(view.node(), userCardRef[card_no]->worldPosition(), kDealFlight)
        .Ease(Ease::OutExpo);
    UserCards.push_back(&view);
    card_no += 1;
  } else {
    gs.roboDetails[seat - 1]->player_cards.push_back(card);
    Node& flying = view.node();
    Tween::MoveWorld(flying, backCardRef[seat]->worldPosition(), kDealFlight);
    Tween::Scale(flying, 0.4f, kDealFlight).Ease(Ease::OutExpo);
    // A robot's view is never put in UserCards or the table list, so destroying it leaves no
    // pointer there.
    flying.Invoke("Destroy", kRobotCardLife, [&flying] { flying.Destroy(); });
  }
  totalcard_dist += 1;
  _first = HazariRules::NextSeat(_first);
}

qm::Sequence Hazari_PlayUI::OpenUserCard() {
  tablenodes::SetActive(deckObj, false);
  // isDistributing stays true for these 2 seconds, and Sort and Hint are ignored meanwhile.
  node().Invoke("StartGame", 2.f, [this] { isDistributing = false; });
  co_await qm::WaitForSecondsRealtime(0.4f);
  // A copy, because UserCards may change while the loop waits between cards.
  const std::vector<Hazari_CardCell*> hand = UserCards;
  for (Hazari_CardCell* view : hand) {
    co_await qm::NextPhysicsStep();
    // A view no longer in UserCards may be gone, so it is looked up before it is touched.
    if (std::find(UserCards.begin(), UserCards.end(), view) == UserCards.end()) continue;
    view->node().setSize(view->templateSize);
    view->Flip(true, 0.15f, 0.3f);
  }
  co_await qm::WaitForSecondsRealtime(0.5f);
  // The hand is sorted once unasked, then the countdown for arranging it begins.
  StartSortCard();
  StartReadyTIMER(kReadySeconds);
}

// ---- the arrangement phase ----

void Hazari_PlayUI::StartReadyTIMER(int time) {
  tablenodes::SetActive(btnReady, true);
  tablenodes::SetActive(btnSort, true);
  tablenodes::SetActive(btnHint, true);
  // Stops an earlier countdown, so that two never run side by side and change the status in turn.
  if (_readyTimerRoutine) node().StopSequence(_readyTimerRoutine);
  _readyTimerRoutine = node().StartSequence(ReadyTimerStart(time));
}

qm::Sequence Hazari_PlayUI::ReadyTimerStart(int time) {
  // Opens the phase: from here until OnReady clears it, Sort, Hint and Ready take effect.
  isArrangingCards = true;
  ShowHandKinds();
  // A time of 3 shows 3, 2 and 1 for a second each, then the phase ends.
  for (int i = time; i >= 1; --i) {
    ShowStatus("Game Ready In " + std::to_string(i) + " Second..");
    co_await qm::WaitForSecondsRealtime(1.f);
  }
  _readyTimerRoutine = 0;  // this run ends here: nothing must stop it from OnReady
  OnReady();
}

void Hazari_PlayUI::OnReady() {
  // The phase ends once, whether by the timer, by Ready, or by both at the same moment.
  if (!isArrangingCards || !round_) return;
  // Cleared before anything else, so a second call made from here on returns at the check above.
  isArrangingCards = false;
  // exchange reads the chosen card and clears it in one step; -1 means none was chosen.
  if (std::exchange(keyCard_, -1) >= 0) RearrangeUserCards();  // the chosen card sits down
  tablenodes::SetActive(btnReady, false);
  tablenodes::SetActive(btnSort, false);
  tablenodes::SetActive(btnHint, false);
  HideHint();
  for (int seat = 1; seat < kSeats; ++seat) round_->AutoArrange(seat, _cardSorting);
  // AutoArrange may have changed the robots' order, so their hands are copied out again.
  SyncRobotHands();
  // When the countdown itself got here, the handle is already 0 and nothing is stopped.
  if (_readyTimerRoutine) node().StopSequence(_readyTimerRoutine);
  _readyTimerRoutine = 0;
  // A Sort still laying the hand out would re-order it behind the round's back: it ends here,
  // and the order it was about to lay out (the reveal's arrangement included) is taken at once.
  if (sortRoutine_) {
    node().StopSequence(sortRoutine_);
    sortRoutine_ = 0;
    PlaceInOrder(sortOrder_);
    // The sort option switched input off, and the sequence stopped here can no longer switch it
    // on.
    SetInputEnabled(true);
  }
  HideStatus();
  CardTapAction("");
  ClearReassign();
  RearrangeUserCards();
  // Gives the round the order shown on screen. ThrowCard relies on it, as it takes views from the
  // front of UserCards for the cards the round plays. A refusal is only logged and play goes on.
  if (!round_->Arrange(0, GetCardsList(UserCards)))
    qm::Log::Warn("Hazari_PlayUI: the hand shown is not the hand dealt");
  NextTurn();
}

// The round owns the hands during play; this copies them into roboDetails for the rest of the game
// to read.
void Hazari_PlayUI::SyncRobotHands() {
  GS& gs = *GS::Inst;
  for (int seat = 1; seat < kSeats && seat <= static_cast<int>(gs.roboDetails.size()); ++seat)
    gs.roboDetails[seat - 1]->player_cards = round_->hand(seat);
}

// ---- turns ----

void Hazari_PlayUI::NextTurn() {
  GS& gs = *GS::Inst;
  if (!round_) return;
  // Checked before BeginTurn, so a finished round goes to DeclareROBOT and no further turn starts.
  if (round_->roundOver()) {
    DeclareROBOT(round_->turnNumber());
    return;
  }
  round_->BeginTurn();
  const int seat = round_->turnNumber();
  TurnIndication(seat);
  // A robot plays from a sequence that first waits a second; the user's group is thrown at once.
  if (seat > 0) {
    node().StartSequence(RobotThrowCard(seat));
    return;
  }
  gs.PlaySFX(kSfxTurn);
  if (gs.isVibrateOn) qm::Vibration::Vibrate();
  ThrowCard();
}

// Lights the given seat and turns the glow off on all others.
void Hazari_PlayUI::TurnIndication(int seat) {
  for (int i = 0; i < static_cast<int>(playerData.size()); ++i)
    if (playerData[i]) playerData[i]->ShowGlow(i == seat);
}

// Plays the user's next group without asking: the round picks the cards, and their views move from
// the hand to the table.
void Hazari_PlayUI::ThrowCard() {
  GS& gs = *GS::Inst;
  const CardList played = round_->Play();
  playedGroups_[0] = played;
  // Read after Play, so that it holds the round's turn as the play left it.
  gs.turnNumber = round_->turnNumber();
  for (size_t i = 0; i < played.size() && !UserCards.empty(); ++i) {
    // Each view is erased as it is used, so the front is always the next card. A mismatch with the
    // round is logged, but the view is still thrown.
    Hazari_CardCell* view = UserCards.front();
    if (view->_card != played[i]) qm::Log::Warn("Hazari_PlayUI: a shown card was not played");
    UserCards.erase(UserCards.begin());
    gs.PlaySFX(kSfxCard);
    Node& card = view->node();
    // Ends tweens still running on the card, such as a move within the hand, which would pull
    // against the flight started below.
    Tween::KillAll(card);
    card.SetParent(*TempCardParent, true);
    // The card has left the hand, so it is no longer raised and no longer takes gestures.
    view->isCardUp = false;
    view->SetGestures(false);
    view->SetButton(false);
    Tween::Scale(card, kPlayedScale, 0.6f);
    Tween::MoveWorld(card, AllUserDeckCard[0][i]->worldPosition(), 0.6f).Ease(Ease::OutExpo);
    Tween::RotateLocal(card, 0, 0.2f).OnComplete(node(), [this, view] {
      ShowOpenCardWithImage(*view);
    });
    // The view now belongs to the table list, after it left UserCards above.
    _TableDeckCardlist.push_back(view);
  }
  SetHighCardShadow();
  ReArrangeGroup();
  node().StartSequence(AfterUserThrow());
}

qm::Sequence Hazari_PlayUI::AfterUserThrow() {
  // Longer than the 0.6 second flight, so the cards lie on the table before the next turn.
  co_await qm::WaitForSecondsRealtime(1.f);
  ClearReassign();
  // The last group of a hand leads to its winner, any other to the next seat.
  if (!round_->handComplete()) {
    NextTurn();
  } else {
    PlayerHandWon();
  }
}

// Plays a robot's turn. It has no card views in hand, so new ones are made at its seat, flown to
// its slots and turned over on the way.
qm::Sequence Hazari_PlayUI::RobotThrowCard(int seat) {
  GS& gs = *GS::Inst;
  co_await qm::WaitForSecondsRealtime(1.f);
  const CardList played = round_->Play();
  playedGroups_[static_cast<size_t>(seat)] = played;
  for (size_t i = 0; i < played.size(); ++i) {
    // The table shows a card of its own, made from the robot's card picture.
    auto shown = std::make_shared<CARD>();
    shown->card_sprite = played[i]->card_sprite;
    // Without a picture only the name can be carried over to the shown card.
    if (shown->card_sprite) {
      shown->setCardDetail();
    } else {
      shown->card_name = played[i]->card_name;
    }
    Hazari_CardCell& view =
        MakeCardView(*TempCardParent, shown, backCardRef[seat]->worldPosition());
    view.SetGestures(false);
    view.SetButton(false);
    Node& card = view.node();
    Tween::Scale(card, kPlayedScale, 0.6f);
    Tween::MoveWorld(card, AllUserDeckCard[seat][i]->worldPosition(), 0.8f).Ease(Ease::OutExpo);
    view.Flip(true, 0.15f, 0.15f);
    // Set for 0.3 seconds, the time the two parts of the flip above add up to.
    card.Invoke(node(), "ShowOpenCardWithImage", 0.3f,
                [this, &view] { ShowOpenCardWithImage(view); });
    _TableDeckCardlist.push_back(&view);
  }
  // The played cards have left the round's hand, so roboDetails has to follow.
  SyncRobotHands();
  SetHighCardShadow();
  gs.PlaySFX(kSfxCard);
  gs.turnNumber = round_->turnNumber();
  // The random pause keeps the robots from playing at an even beat.
  co_await qm::WaitForSecondsRealtime(qm::Random::Range(0.8f, 1.2f));
  if (!round_->handComplete()) {
    NextTurn();
  } else {
    PlayerHandWon();
  }
}

// Puts a played card in its final state: full size, face up, upright, without gestures but with
// its button on.
void Hazari_PlayUI::ShowOpenCardWithImage(Hazari_CardCell& view) {
  view.node().setSize({Hazari_CardCell::kWidth, Hazari_CardCell::kHeight});
  view.ShowFace(true);
  Tween::RotateLocal(view.node(), 0, 0.3f);
  view.SetGestures(false);
  view.SetButton(true);
}

// ---- options ----

void Hazari_PlayUI::OnGamesOptions(const std::string& option) {
  GS::Inst->PlaySFX(kSfxButton);
  if (option == "ready") {
    OnReady();
  } else if (option == "sort") {
    // Refused during the deal and after the phase has ended. "ready" needs no such test here
    // because OnReady makes its own.
    if (isDistributing || !isArrangingCards) return;
    // Input stays off while the sort runs, so the hand cannot be touched halfway through.
    SetInputEnabled(false);
    HideHint();
    StartSortCard();
  } else if (option == "hint") {
    if (isDistributing || !isArrangingCards) return;
    SetInputEnabled(false);
    ShowHint();
  }
}

void Hazari_PlayUI::OnPlayingOptionClick(const std::string& option) {
  GS& gs = *GS::Inst;
  // Plays for each option; settings and the scoreboard add the popup sound to it.
  gs.PlaySFX(kSfxButton);
  if (option == "back") {
    OpenExitAlert();
  } else if (option == "setting") {
    gs.PlaySFX(kSfxPopupOpen);
    tablenodes::AsQuestion(tablenodes::TryInstantiate(gs.settingPrefeb, node(), "Hazari_PlayUI"),
                           node());
  } else if (option == "howToPlay") {
    tablenodes::AsQuestion(HowToPlayUI::Open(node(), "hazari"), node());
  } else if (option == "scoreboard") {
    gs.PlaySFX(kSfxPopupOpen);
    if (Hazari_SoloScoreUI::Inst) Hazari_SoloScoreUI::Inst->OnShowScore();
  }
}

// Answers whether the table holds the close back: true while the user is being asked, false to let
// the app close.
bool Hazari_PlayUI::OnCloseRequest() {
  // After the result the boot is no longer at stake: the app closes at once.
  if (Hazari_WinUI::Inst && Hazari_WinUI::Inst->shown()) return false;
  // A close question already open is enough, so a second request adds no other. Only an alert with
  // onExit set counts, which leaves out the one from OpenExitAlert.
  for (const auto& child : node().children()) {
    if (child->destroyPending() || child->name() != GS::Inst->alertPrefeb) continue;
    if (auto* alert = child->GetComponent<Alert_UI>(); alert && alert->onExit) return true;
  }
  GS::Inst->PlaySFX(kSfxButton);
  Node* alert = tablenodes::AsQuestion(
      tablenodes::TryInstantiate(GS::Inst->alertPrefeb, node(), "Hazari_PlayUI"), node());
  auto* controls = alert ? alert->GetComponent<Alert_UI>() : nullptr;
  // Without an alert there is nothing to ask with, so the close goes ahead.
  if (!controls) return false;
  controls->Show("Close Quillmoor", "Leave the table? The boot is lost.", {0, 2});
  controls->onExit = [] { qm::RequestAppQuit(); };
  return true;
}

// Asks about leaving the table only. It sets no onExit, which is how OnCloseRequest tells the two
// questions apart.
void Hazari_PlayUI::OpenExitAlert() {
  Node* alert = tablenodes::AsQuestion(
      tablenodes::TryInstantiate(GS::Inst->alertPrefeb, node(), "Hazari_PlayUI"), node());
  if (auto* controls = alert ? alert->GetComponent<Alert_UI>() : nullptr)
    controls->Show("Exit Table", tabletexts::kExitTableAsk, {0, 2});
}

// ---- status, input and views ----

void Hazari_PlayUI::ShowStatus(const std::string& text) {
  tablenodes::SetActive(countdownObj, true);
  // The scale has to be restored, since the deal flattens this node to a height of 0 and
  // HideStatus shrinks it to nothing.
  if (countdownObj) countdownObj->setLocalScale(1.f);
  SetText(countdownTxt, text);
}

void Hazari_PlayUI::HideStatus() {
  SetText(countdownTxt, "");
  if (countdownObj) countdownObj->setLocalScale(0.f);
  tablenodes::SetActive(countdownObj, false);
}

// Switches the node that inputEnabled reads. Whoever turns input off must see that it comes back
// on, also when a sequence is stopped early.
void Hazari_PlayUI::SetInputEnabled(bool on) {
  tablenodes::SetActive(EventSystemObj, on);
}

bool Hazari_PlayUI::inputEnabled() const {
  return EventSystemObj && EventSystemObj->activeSelf();
}

// Builds a card view at a world position with its button off; ShowOpenCardWithImage turns that on
// once the card is played.
Hazari_CardCell& Hazari_PlayUI::MakeCardView(Node& parent, CardPtr card, Vec2 at) {
  Node& view = qm::Instantiate(GS::Inst->hazariCardPrefeb, parent);
  auto* cell = view.GetComponent<Hazari_CardCell>();
  // A template without the component cannot be played with, so this throws instead of returning a
  // null view.
  if (!cell) throw std::logic_error("the Hazari card template has no Hazari_CardCell");
  view.setSize({Hazari_CardCell::kWidth, Hazari_CardCell::kHeight});
  view.setWorldPosition(at);
  cell->SetCard(std::move(card), false);
  cell->SetButton(false);
  return *cell;
}

// Drops a view from both lists without destroying it; a view in neither is ignored. The lists hold
// plain pointers, so a view that goes away must not remain in them.
void Hazari_PlayUI::ForgetCardView(Hazari_CardCell* cell) {
  std::erase(UserCards, cell);
  std::erase(_TableDeckCardlist, cell);
}
