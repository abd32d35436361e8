/*
 * Runs the Gin table on screen: it deals and animates the cards, starts the turns, routes the
 * buttons and reports its state, while the rules live in round_, a qm::GinRound. A round goes from
 * StartGameRound through the countdown and boot (first round only) to DealCards, OpenCardTurn,
 * StartGame and NextTurn. These steps are chained by delayed Invoke calls and sequences on the
 * table's node, so their order rests on timing as well as on calls. ApplyToRound carries a move
 * into the round and brings sight_ and the robots' hands in GS up to date with it.
 */
#include "gin/table/Gin_PlayUI.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/cards/DealNumber.h"
#include "core/options/PlayOptions.h"
#include "core/state/ChipLedger.h"
#include "core/state/GS.h"
#include "core/state/RecentDeals.h"
#include "core/state/SoundIds.h"
#include "engine/core/Random.h"
#include "engine/driver/StateFields.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/template/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Props.h"
#include "engine/ui/Text.h"
#include "gin/rules/GinTable.h"
#include "gin/rules/TurnPrompt.h"
#include "gin/table/GinTableHooks.h"
#include "gin/table/TablePace.h"
#include "gin/views/Gin_CardCell.h"
#include "gin/views/Gin_TurnLabel.h"
#include "platform/Log.h"
#include "platform/ToastHelper.h"
#include "platform/Vibration.h"
#include "shared/Alert_UI.h"
#include "shared/CoinCollectCell.h"
#include "shared/HowToPlayUI.h"
#include "shared/NodeLookup.h"
#include "shared/table/TableNodes.h"
#include "shared/table/TableTexts.h"

using qm::ComponentAt;
using qm::Ease;
using qm::Node;
using qm::SetText;
namespace Tween = qm::Tween;
using qm::Vec2;

Gin_PlayUI* Gin_PlayUI::Inst = nullptr;

// ---- start-up ----

namespace {

// In the table's coordinates y grows downwards, so a negative value lies above the middle.
constexpr float kRobotSeatY = -300;

}  // namespace

// The pointer is cleared only while it still names this table; a newer table that has already set
// Inst stays reachable.
Gin_PlayUI::~Gin_PlayUI() {
  if (Inst == this) Inst = nullptr;
}

// Takes as many colours as both lists hold; a colour that fails to parse leaves the entry at that
// index as it was.
void Gin_PlayUI::Configure(const qm::Json& props) {
  if (props.contains("seqColor")) {
    const qm::Json& colors = props["seqColor"];
    for (size_t i = 0; i < seqColor.size() && i < colors.size(); ++i) {
      qm::Color parsed;
      if (qm::ParseHexColor(colors[i].get<std::string>(), parsed)) seqColor[i] = parsed;
    }
  }
  if (props.contains("modeNames"))
    _gamesTypesprite = props["modeNames"].get<std::vector<std::string>>();
}

void Gin_PlayUI::OnCreated() {
  Inst = this;
  UserCards.clear();
  BindSceneReferences();
  RouteButtons();
}

// Undoes what would outlast the node: the table pace applied every frame and the toast place set
// in OnStart.
void Gin_PlayUI::OnDestroyed() {
  if (Inst == this) Inst = nullptr;
  gin::ResetTablePace();
  ToastHelper::ResetPlace();
}

void Gin_PlayUI::OnUpdate() {
  gin::ApplyTablePace();
}

// After the frame's delayed calls and sequences, so the prompt shows the turn they began.
void Gin_PlayUI::OnLateUpdate() {
  RefreshTurnPrompt();
  PlaceKeyCursor();
}

// Looks up the template's nodes by name and keeps raw pointers to them. The lists filled by
// push_back are cleared first, so a second call would not append to old entries.
void Gin_PlayUI::BindSceneReferences() {
  Node& root = node();
  const tablenodes::SceneNodes nodes(root, "Gin_PlayUI");
  countdownObj = nodes.At("countdownObj");
  countdownTxt = ComponentAt<qm::Text>(root, "countdownTxt");
  deckObj = nodes.At("deckObj");
  totaldeckTxt = ComponentAt<qm::Text>(root, "totaldeckTxt");
  userCardRef.clear();
  for (int i = 0; i < kHandSlots; ++i)
    userCardRef.push_back(nodes.At("userCardRef" + std::to_string(i)));
  deckCardRef = {nodes.At("deckCardRef0"), nodes.At("deckCardRef1")};
  deckBGRef = nodes.At("deckBGRef");
  backCardRef.clear();
  collectRef.clear();
  playerData.clear();
  turnIndicator.clear();
  turnRing.clear();
  playerPoints.clear();
  seatPanels.clear();
  // A missing panel or part adds a null entry rather than none, so each of these lists can be
  // indexed by seat.
  for (int seat = 0; seat < kSeats; ++seat) {
    Node* panel = nodes.At("_player" + std::to_string(seat));
    seatPanels.push_back(panel);
    auto find = [&](const char* name) { return panel ? panel->FindDeep(name) : nullptr; };
    backCardRef.push_back(find("backCardRef"));
    collectRef.push_back(find("collectRef"));
    turnIndicator.push_back(find("turnIndicator"));
    turnRing.push_back(find("turnRing"));
    Node* points = find("playerPoints");
    playerPoints.push_back(points ? points->GetComponent<qm::Text>() : nullptr);
    PlayerDATA data;
    if (Node* name = find("Name")) data.Name = name->GetComponent<qm::Text>();
    if (Node* chips = find("Chips")) data.Chips = chips->GetComponent<qm::Text>();
    if (Node* pic = find("ProfilePic")) data.ProfilePic = pic->GetComponent<qm::Image>();
    playerData.push_back(data);
  }
  _player1 = seatPanels[1];
  // The pot follows the seats' own entries. BootCollection reads it as collectRef[3], so nothing
  // may be pushed between them.
  collectRef.push_back(nodes.At("potRef"));
  userDeadwood = ComponentAt<qm::Text>(root, "userDeadwood");
  knockHint = ComponentAt<qm::Text>(root, "knockHint");
  gamePoint = ComponentAt<qm::Text>(root, "gamePoint");
  gameRound = ComponentAt<qm::Text>(root, "gameRound");
  UserCardParent = nodes.At("UserCardParent");
  TempCardParent = nodes.At("TempCardParent");
  TempCoinParent = nodes.At("TempCoinParent");
  deckInitCard = ComponentAt<qm::Button>(root, "deckInitCard");
  _gameModeImg = ComponentAt<qm::Text>(root, "_gameModeImg");
  EventSystemObj = nodes.At("EventSystemObj");
  // Other methods use these by index: 0 is pass, 1 is knock, 2 is gin.
  tableBtnObj = {nodes.At("passBtn"), nodes.At("knockBtn"), nodes.At("ginBtn")};
  handIndicator = {nodes.At("handIndicator0"), nodes.At("handIndicator1")};
  // The resting places are read now, while the hints stand still. ShowHints returns to them each
  // time, and a position read later could be one from the middle of a bob.
  for (size_t i = 0; i < handIndicator.size(); ++i)
    if (handIndicator[i]) hintRest_[i] = handIndicator[i]->localPosition();
  potAmount = nodes.At("potAmount");
  potAmountTxt = ComponentAt<qm::Text>(root, "potAmountTxt");
  _2xoklahomaObj = nodes.At("_2xoklahomaObj");
  turnPrompt = root.FindDeep("turnPrompt");
  turnPromptTxt = ComponentAt<qm::Text>(root, "turnPromptTxt");
  keyCursor = root.FindDeep("keyCursor");
  keysPanel = root.FindDeep("keysPanel");
  hintPanel = root.FindDeep("hintPanel");
  hintTxt = ComponentAt<qm::Text>(root, "hintTxt");
}

// Every table and menu button sends its command to one of the two option handlers.
void Gin_PlayUI::RouteButtons() {
  static const std::vector<std::string> kMenu = {"back", "setting", "keys", "closeKeys",
                                                 "howToPlay"};
  // Walks the tree as it stands at creation, so a button instantiated later is not routed here.
  // Buttons on card views are left out.
  std::vector<Node*> stack = {&node()};
  while (!stack.empty()) {
    Node* at = stack.back();
    stack.pop_back();
    if (auto* button = at->GetComponent<qm::Button>();
        button && !at->GetComponent<Gin_CardCell>()) {
      // A command missing from kMenu counts as a table command; OnGamesOptions plays the click
      // sound for one it does not know and does nothing more.
      const bool menu = std::find(kMenu.begin(), kMenu.end(), button->command) != kMenu.end();
      button->AddListener([this, menu](const std::string& command) {
        menu ? OnPlayingOptionClick(command) : OnGamesOptions(command);
      });
    }
    for (const auto& child : at->children()) stack.push_back(child.get());
  }
}

void Gin_PlayUI::OnStart() {
  gin::ApplyTablePace();
  ToastHelper::SetPlace(tablenodes::kToastPlace);
  // StartGameRound adds one before anything else, so the first round is number 1, the value for
  // which SetCountDownAndStartGame runs the countdown and the boot.
  GS::Inst->roundNumber = 0;
  StartMatch();
  // A mode past the end of the name list shows the last name: with three names, mode 5 is clamped
  // to index 2.
  SetText(_gameModeImg,
          _gamesTypesprite[std::clamp(static_cast<int>(GS::Inst->_gameMode), 0,
                                      static_cast<int>(_gamesTypesprite.size()) - 1)]);
  SeatUser();
  StartGameRound();
  GinTableHooks::ShowBanner();
}

void Gin_PlayUI::SeatUser() {
  const bool twoPlayers = GS::Inst->totalPlayer == 2;
  tablenodes::SetActive(_player1, !twoPlayers);
  // Alone at the table the robot faces the user across the middle, its cards on its right.
  if (Node* seat2 = seatPanels[2]; seat2 && twoPlayers) {
    seat2->setLocalPosition({0, kRobotSeatY});
    if (Node* hand = backCardRef[2]) {
      const Vec2 at = hand->localPosition();
      // The sign is dropped rather than flipped, so an offset that is already positive stays as it
      // is.
      hand->setLocalPosition({std::fabs(at.x), at.y});
    }
  }
  // A three-player hand of eight slots sits in the middle of the row of eleven.
  if (Node* slots = node().FindDeep("Slots"); slots && !twoPlayers) {
    const float spacing = userCardRef[1]->localPosition().x - userCardRef[0]->localPosition().x;
    // Eight of eleven slots leave three unused at the right end, so moving the row by half of
    // their width, 1.5 spacings, centres the rest. The shift is added to the current position:
    // running this twice would move the row twice.
    slots->setLocalPosition(slots->localPosition() + Vec2{spacing * 1.5f, 0});
  }
  // Comes last because EnlargeHand scales the x position of the slots, which the centring above
  // has just set.
  if (PlayOptions::Current().largeCards) EnlargeHand();
}

namespace {

// Together they leave 2 * (640 - 8) = 1264 units for the enlarged row.
constexpr float kScreenHalfWidth = 640, kScreenMargin = 8;
// The lowest edge of the controls above the hand, and where the enlarged hand's bottom rests
// (room for the keyboard's highlight under it), in the table's coordinates (y down).
constexpr float kControlsBottom = 170, kHandBottom = 344;

}  // namespace

void Gin_PlayUI::EnlargeHand() {
  Node* slots = node().FindDeep("Slots");
  if (!slots || !UserCardParent) return;
  // One slot more than the dealt hand, for the drawn card that goes to DrawSlot.
  const int count = qm::HandSize(GS::Inst->totalPlayer) + 1;
  const float spacing = userCardRef[1]->localPosition().x - userCardRef[0]->localPosition().x;
  // A lifted card grows about its middle: the end cards keep room for it inside the screen.
  const float rowWidth =
      spacing * static_cast<float>(count - 1) + Gin_CardCell::kWidth * Gin_CardCell::kLiftScale;
  const float byWidth = 2 * (kScreenHalfWidth - kScreenMargin) / rowWidth;
  const float byHeight = (kHandBottom - kControlsBottom) / Gin_CardCell::kHeight;
  // The smaller factor satisfies both limits: the row stays within the margins, and a card is at
  // most 344 - 170 = 174 units high, so it does not reach up into the controls.
  handScale = std::min(byWidth, byHeight);
  // Both the slots and the hand grow about the middle of the screen, then move down so the
  // cards' bottom edge rests at kHandBottom.
  const float rowY = userCardRef[0]->localPosition().y;
  // A slot ends up at dy + handScale * rowY, and its card's bottom edge half a scaled card lower;
  // setting that sum to kHandBottom gives dy. For a scale of 1.2, a rowY of 0 and a card 100 high
  // it would be 344 - 60 = 284.
  const float dy = kHandBottom - handScale * (rowY + Gin_CardCell::kHeight / 2);
  slots->setLocalPosition({slots->localPosition().x * handScale, dy});
  slots->setLocalScale(handScale);
  // This parent is scaled but not moved, because its cards are placed by the world positions of
  // the slots and need only the size from it.
  UserCardParent->setLocalScale(handScale);
}

// A card under UserCardParent inherits handScale from it, so its own scale only has to reach 1 to
// match the hand. At a handScale of exactly 1 no tween is started.
void Gin_PlayUI::MatchHandScale(Node& card) {
  if (handScale != 1.f) Tween::Scale(card, 1.f, 0.3f).Ease(Ease::OutExpo);
}

void Gin_PlayUI::SetPlayingData() {
  SetText(playerData[0].Chips, GS::FormatNumber(GS::Inst->myProfile.userChip));
}

// ---- rounds ----

void Gin_PlayUI::StartGameRound() {
  GS::Inst->roundNumber += 1;
  // Without a round userTurn is false and isDistributing is true, so the stock, sort and
  // declaration commands do nothing until DealCards builds the next one.
  round_.reset();
  DealFromNumber();
  RefreshStockLabel();  // the last round's count must not show with the new deck
  SetRoundDetails(false);
  SetCountDownAndStartGame();
}

// The deck comes from a deal number: the one the table selection asked to replay, else one
// drawn at random. The number also reseeds the random source, so the robots of a replayed deal
// decide as they did for the same moves.
void Gin_PlayUI::DealFromNumber() {
  GS& gs = *GS::Inst;
  // value_or evaluates its argument even when a replay is waiting, so a number is drawn from the
  // random source either way. The + 1 lets kLastDeal come up, as the upper bound is exclusive.
  dealNumber = recentdeals::TakeReplay().value_or(static_cast<uint32_t>(qm::Random::Range(
      static_cast<int>(deals::kFirstDeal), static_cast<int>(deals::kLastDeal) + 1)));
  gs.totalCards = deals::BuildDealDeck(dealNumber, gs.OriginalCard);
  dealtOrder = deals::DealingOrder(dealNumber);
  // Seeding comes after the deal number is drawn and before the starting player is, so that later
  // draw comes from this seed too.
  qm::Random::Seed(dealNumber);
  qm::Log::Info("Gin_PlayUI: round " + std::to_string(gs.roundNumber) + " deal " +
                std::to_string(dealNumber));
}

// Prepares the texts and lists for a round. With isResume the robots keep the cards and deadwood
// they hold; otherwise both are emptied.
void Gin_PlayUI::SetRoundDetails(bool isResume) {
  GS& gs = *GS::Inst;
  // Only the pointers are dropped here; destroying the card views is the work of ClearResult.
  UserCards.clear();
  OpenCard = nullptr;
  SetText(gamePoint, std::to_string(gs.betPoint));
  SetText(gameRound, std::to_string(gs.roundNumber));
  // -1 stands for no declaration, which is what UnlockInputLater tests before it gives the input
  // back.
  roundDeclare = -1;
  declareIndex = -1;
  // Player 0 is the user, so entry k of roboDetails belongs to player k + 1. The same shift
  // appears wherever that list is indexed by player.
  for (size_t k = 0; k < gs.roboDetails.size(); ++k) {
    TablePlayerInfo& robot = *gs.roboDetails[k];
    if (!isResume) {
      robot.playerDeadwood = 0;
      robot.player_cards = CardList();
    }
    RefreshSeat(SeatOf(static_cast<int>(k) + 1));
  }
  RefreshSeat(0);
  const bool threePlayers = gs.totalPlayer == 3;
  // A three-player hand with its drawn card fits slots 0 to 7. The rest are set both ways, hidden
  // for three players and shown otherwise.
  for (int slot = 8; slot < kHandSlots; ++slot)
    tablenodes::SetActive(userCardRef[slot], !threePlayers);
}

void Gin_PlayUI::RefreshSeat(int seat) {
  GS& gs = *GS::Inst;
  PlayerDATA& data = playerData[seat];
  // The second half of the points text: with a betPoint of 100 and 35 points the seat shows
  // "35/100".
  const std::string target = "/" + std::to_string(gs.betPoint);
  if (seat == 0) {
    if (data.ProfilePic) data.ProfilePic->setPicture(gs.profilePic);
    SetText(data.Name, gs.myProfile.UserName);
    SetText(playerPoints[0], std::to_string(usertotalpoint()) + target);
    data.chipAmount = gs.myProfile.userChip;
  } else {
    const int player = qm::PlayerAtSeat(seat, gs.totalPlayer);
    // A seat is not a player number, and PlayerAtSeat may give one with no robot behind it. The
    // seat's texts then stay as they were, and player - 1 never indexes outside the list.
    if (player < 1 || player > static_cast<int>(gs.roboDetails.size())) return;
    const TablePlayerInfo& robot = *gs.roboDetails[player - 1];
    SetText(data.Name, robot._detail->username);
    if (data.ProfilePic) data.ProfilePic->setPicture(robot.playerProPic);
    SetText(playerPoints[seat], std::to_string(robot.playertotalPoint) + target);
    data.chipAmount = robot._detail->chip;
  }
  SetText(data.Chips, GS::FormatNumber(data.chipAmount));
}

void Gin_PlayUI::SetCountDownAndStartGame() {
  // Later rounds pick the starting player and deal at once. Only the first goes on to the
  // countdown and BootCollection, so the boots are taken once a match.
  if (GS::Inst->roundNumber > 1) {
    GS::Inst->turnNumber = qm::Random::Range(0, GS::Inst->totalPlayer);
    node().StartSequence(DealCards());
    return;
  }
  tablenodes::SetActive(countdownObj, true);
  if (countdownObj) countdownObj->setLocalScale(1.f);
  // CountdownTick takes one off before it looks, so a start of 1 goes straight to the boot. A
  // start of 3 would show 2 and then 1, a second each.
  wait = 1;
  CountdownTick();
}

void Gin_PlayUI::CountdownTick() {
  wait -= 1;
  if (wait > 0) {
    SetText(countdownTxt, std::to_string(wait));
    node().Invoke("CountdownTick", 1.f, [this] { CountdownTick(); });
    return;
  }
  SetText(countdownTxt, "Collecting boot amount.");
  node().StartSequence(BootCollection());
}

qm::Sequence Gin_PlayUI::BootCollection() {
  GS& gs = *GS::Inst;
  gs.PlaySFX(kSfxChips);
  const Vec2 pot = collectRef[3]->worldPosition();
  for (int player = 0; player < gs.totalPlayer; ++player) {
    Node* from = collectRef[SeatOf(player)];
    Node& coin = qm::Instantiate(gs.coincollectPrefeb, *TempCoinParent);
    coin.setWorldPosition(from->worldPosition());
    coin.setLocalScale(1.f);
    if (auto* cell = coin.GetComponent<CoinCollectCell>()) {
      cell->SetAmount(GS::FormatNumber(gs.boot_amount));
      cell->MoveTransformTarget(1.5f, pot);
    }
  }
  // The quest steps first: the boot's commit then stores them with it, whatever happens later.
  GinTableHooks::UpdateQuest(QuestType::PlayGame, 1, gs._gameMode);
  GinTableHooks::UpdateQuest(QuestType::PlayGameChips, gs.boot_amount, GameMode::ginrummy);
  DeductPlayersChip();
  // The same 1.5 that the coins are given for their way to the pot, so the amount appears as they
  // arrive.
  co_await gin::TableWait(1.5f);
  SetText(potAmountTxt, GS::FormatNumber(gs.totalPlayer * gs.boot_amount));
  tablenodes::SetActive(potAmount, true);
  // Must be set before DealCards, which hands it to the round as the player the deal starts with;
  // StartGame later passes the same number to Start.
  gs.turnNumber = qm::Random::Range(0, gs.totalPlayer);
  co_await DealCards();
}

void Gin_PlayUI::DeductPlayersChip() {
  GS& gs = *GS::Inst;
  // The balances change first, because RefreshSeat copies them from GS into the chip texts.
  ChipLedger::TakeBoots(gs);
  for (int player = 0; player < gs.totalPlayer; ++player) RefreshSeat(SeatOf(player));
}

qm::Sequence Gin_PlayUI::DealCards() {
  if (countdownObj) Tween::Scale(*countdownObj, Vec2{1, 0}, 0.2f).Ease(Ease::OutExpo);
  co_await gin::TableWait(0.2f);
  tablenodes::SetActive(countdownObj, false);
  tablenodes::SetActive(deckObj, true);
  // ClearResult shrinks the deck to nothing at the end of a round, so its size has to be restored
  // for the next.
  if (deckObj) deckObj->setLocalScale(1.f);
  co_await gin::TableWait(0.1f);
  totalcard_dist = 0;
  card_no = 0;
  GS& gs = *GS::Inst;
  // The shuffled deck becomes the round's stock; the deal starts with the player on turn.
  round_.emplace(gs._gameMode, gs.totalPlayer, std::move(gs.totalCards), gs.turnNumber);
  // A list that has been moved from has no promised content, so it is emptied outright. The round
  // now holds the cards.
  gs.totalCards.clear();
  const int toDeal = qm::HandSize(gs.totalPlayer) * gs.totalPlayer;
  // The first card goes out without a wait and the loop pauses before each later one: for 20 cards
  // there would be 19 pauses.
  DealStep();
  RefreshStockLabel();
  while (totalcard_dist < toDeal) {
    co_await gin::TableWait(0.04f);
    DealStep();
  }
  co_await TurnUserCardsUp();
}

// Deals one card. The round decides which card goes to which player; this method makes the view
// and sends it from the stock to a slot of the user or to a robot's seat.
void Gin_PlayUI::DealStep() {
  GS& gs = *GS::Inst;
  if (!round_ || round_->phase() != qm::GinPhase::Dealing) return;
  const qm::GinRound::Dealt dealt = round_->DealNext();
  const CardPtr& card = dealt.card;
  const int player = dealt.player;
  Node& parent = player == 0 ? *UserCardParent : *TempCardParent;
  Gin_CardCell& view = MakeCardView(parent, card, false, StockPosition());
  // Heard at counts 0, 2, 4 and so on, which is every second card.
  if (totalcard_dist % 2 == 0) view.playDistributeSound();
  if (player == 0) {
    Tween::MoveWorld(view.node(), SlotPosition(card_no), 0.5f).Ease(Ease::OutExpo);
    // card_no is the user's next free slot. It is counted apart from totalcard_dist, which
    // includes the robots' cards.
    UserCards.push_back(&view);
    card_no += 1;
  } else {
    view.SetGestures(false);
    gs.roboDetails[player - 1]->player_cards.push_back(card);
    Node& flying = view.node();
    Tween::MoveWorld(flying, backCardRef[SeatOf(player)]->worldPosition(), 0.5f)
        .Ease(Ease::OutExpo);
    Tween::Scale(flying, 0.4f, 0.5f).Ease(Ease::OutExpo);
    // A robot's card view serves only for the flight, as the hand itself is kept in the round and
    // in player_cards. It goes after 0.4, shortly before the move of 0.5 would end. The call sits
    // on the card's own node, the one its lambda refers to.
    flying.Invoke("Destroy", 0.4f, [&flying] { flying.Destroy(); });
  }
  totalcard_dist += 1;
  RefreshStockLabel();
}

qm::Sequence Gin_PlayUI::TurnUserCardsUp() {
  OpenCardTurn();
  co_await gin::TableWait(0.4f);
  // The loop waits between cards and UserCards may change meanwhile, which would invalidate an
  // iterator into it. So it walks a copy and skips a pointer that is no longer in the real list,
  // without ever dereferencing it.
  std::vector<Gin_CardCell*> hand = UserCards;
  for (Gin_CardCell* card : hand) {
    if (std::find(UserCards.begin(), UserCards.end(), card) == UserCards.end()) continue;
    card->Flip(true, 0.15f, 0.3f);
    co_await qm::NextPhysicsStep();
  }
  co_await gin::TableWait(0.5f);
  SortCards();
}

void Gin_PlayUI::OpenCardTurn() {
  // The robots' hands are put in order and their melds marked from the deal on: a declaration
  // before a robot's first turn counts its deadwood from them.
  CardPtr card = round_->TurnOpenCard();
  sight_.StartRound(*round_);
  MarkExpertHands();
  ShowRobotHands();
  Gin_CardCell& view = MakeCardView(*TempCardParent, card, false, StockPosition());
  OpenCard = &view;
  tablenodes::SetActive(_2xoklahomaObj, round_->doubled());
  RefreshStockLabel();
  ShowOpenCardWithImage(view, 0.8f, 0.4f);
  SetDeadWood();
  // This timer runs beside TurnUserCardsUp, which goes on to flip and sort the hand after this
  // method returns. Neither waits for the other, so longer flips need a longer delay here.
  node().Invoke("StartGame", 2.f, [this] { StartGame(); });
}

void Gin_PlayUI::StartGame() {
  // Start has to come first, since NextTurn returns at once unless the round is between turns.
  round_->Start(GS::Inst->turnNumber);
  NextTurn();
}

// ---- turns ----

void Gin_PlayUI::NextTurn() {
  // NextTurn is also reached through delayed calls. One that arrives without a round, or after a
  // declaration, has no effect.
  if (!round_ || round_->phase() != qm::GinPhase::BetweenTurns) return;
  // False means the round ends without a winner. The alert opens first and the table is cleared
  // behind it; the alert's onContinue then starts the next round.
  if (!round_->BeginTurn()) {
    OpenAlert("Deck Empty!",
              "There is no card in stack and the winner was not determined for this round ..", {3});
    ClearResult();
    return;
  }
  SetDeadWood();
  // Card views gather under this parent, the open card among them. Once there are more than two,
  // the first child goes, one a turn, so the old ones do not pile up.
  if (TempCardParent->childCount() > 2) TempCardParent->child(0)->Destroy();
  if (const int player = round_->turn(); player != qm::GinRound::kUser) {
    const int seat = SeatOf(player);
    TurnIndication(seat);
    node().StartSequence(RobotTakeCard(seat));
    ShowHints(false, false);
  } else {
    StartUserTurn();
  }
}

namespace {

// What the user may do at the start of a turn: pass the open card, take it, draw from the stock.
struct TurnStart {
  bool pass = false, takeOpenCard = false, drawStock = false;
};

// Reads the flags from the round's own list of legal actions, so the controls follow the rules
// without repeating them. The |= keeps a flag that an earlier action has set.
TurnStart TurnStartOf(const qm::GinRound& round) {
  TurnStart start;
  for (const qm::GinAction& action : round.LegalActions()) {
    start.pass |= action.kind == qm::GinActionKind::Pass;
    start.takeOpenCard |= action.kind == qm::GinActionKind::TakeOpenCard;
    start.drawStock |= action.kind == qm::GinActionKind::DrawStock;
  }
  return start;
}

}  // namespace

void Gin_PlayUI::StartUserTurn() {
  GS& gs = *GS::Inst;
  TurnIndication(0);
  gs.PlaySFX(kSfxTurn);
  if (gs.isVibrateOn) qm::Vibration::Vibrate();
  HideCoachHint();
  const TurnStart start = TurnStartOf(*round_);
  tablenodes::SetActive(tableBtnObj[0], start.pass);
  // The open card keeps its button, shown but not usable, when it may not be taken.
  if (OpenCard) OpenCard->SetButton(true, start.takeOpenCard);
  if (deckInitCard) deckInitCard->setInteractable(start.drawStock);
  ShowHints(start.takeOpenCard, start.drawStock);
  // Comes last because it may take back what was just shown: hidePass removes the pass button and
  // hideHints both hints.
  UserShowOptions();
}

void Gin_PlayUI::UserShowOptions() {
  SetDeadWood();
  // The qm:: prefix selects the free rule function; the bare name would find this method instead.
  const qm::GinTableButtons shown =
      qm::UserShowOptions(userTurn(), cardTaken(), userdeadwood, targetDeadwood());
  // Knock and gin are set both ways on each call. The pass button and the hints can only be taken
  // away here; StartUserTurn is what brings them up.
  tablenodes::SetActive(tableBtnObj[1], shown.knock);
  tablenodes::SetActive(tableBtnObj[2], shown.gin);
  if (shown.hidePass) tablenodes::SetActive(tableBtnObj[0], false);
  if (shown.hideHints) ShowHints(false, false);
}

// Marks one seat as being on turn. An index of -1 matches no seat and so turns every indicator and
// ring off.
void Gin_PlayUI::TurnIndication(int index) {
  turnSeat = index;
  for (int seat = 0; seat < static_cast<int>(turnIndicator.size()); ++seat) {
    tablenodes::SetActive(turnIndicator[seat], seat == index);
    Node* ring = turnRing[seat];
    // A ring already in the wanted state is left alone, or a second call for the same seat would
    // restart its beat.
    if (!ring || ring->activeSelf() == (seat == index)) continue;
    // The beat loops without end, so it is stopped before the scale is reset; otherwise it would
    // go on writing over it.
    Tween::KillAll(*ring);
    ring->setLocalScale(1.f);
    ring->SetActive(seat == index);
    // A slow beat, so the eye finds the seat whose turn it is.
    if (seat == index)
      Tween::Scale(*ring, 1.04f, 0.5f).Ease(Ease::InOutQuad).Loops(-1, qm::LoopMode::Yoyo);
  }
}

// Runs every frame; the prompt is made again only when a fact it is made from changed.
void Gin_PlayUI::RefreshTurnPrompt() {
  // The user's seat counts as nobody's during the deal and after the user's own declaration, which
  // hides the prompt. A robot's seat is passed on unchanged.
  const int seat = isDistributing() && turnSeat == 0 ? -1 : turnSeat;
  const bool mayPass = IsTableButtonShown(0);
  const std::string& robotName = RobotNameAtSeat(turnSeat);
  // Null before the first call, which therefore goes on to make the text. All five facts are
  // compared below: a field added to TurnPromptFacts must be added there too, or a change in it
  // would not show.
  const qm::TurnPromptFacts* shown = promptFacts_ ? &*promptFacts_ : nullptr;
  if (shown && shown->seat == seat && shown->userTurn == userTurn() &&
      shown->cardTaken == cardTaken() && shown->mayPass == mayPass && shown->robotName == robotName)
    return;
  promptFacts_ = qm::TurnPromptFacts{seat, userTurn(), cardTaken(), mayPass, robotName};
  const std::string text = qm::TurnPromptText(*promptFacts_);
  tablenodes::SetActive(turnPrompt, !text.empty());
  if (turnPromptTxt && turnPromptTxt->text != text) turnPromptTxt->setText(text);
}

// The name of the robot at a seat, empty for the user's seat and between turns.
const std::string& Gin_PlayUI::RobotNameAtSeat(int seat) const {
  // The function returns a reference, so the empty name has to outlive the call, which a plain
  // local string would not.
  static const std::string kNobody;
  if (seat <= 0) return kNobody;
  const int player = qm::PlayerAtSeat(seat, GS::Inst->totalPlayer);
  if (player < 1 || player > static_cast<int>(GS::Inst->roboDetails.size())) return kNobody;
  return GS::Inst->roboDetails[player - 1]->_detail->username;
}

// Here index is a place in collectRef, a seat and not a player number. The label flies from there
// to the middle of TempCoinParent, and the end of that move destroys it.
void Gin_PlayUI::LabelAnimate(int lblIndex, int index) {
  Node& label = qm::Instantiate(turnPrefeb, *TempCoinParent);
  label.setWorldPosition(collectRef[index]->worldPosition());
  label.setLocalScale(1.f);
  if (auto* turn = label.GetComponent<Gin_TurnLabel>()) turn->Show(lblIndex);
  Tween::MoveWorld(label, TempCoinParent->worldPosition(), 1.5f).OnComplete([&label] {
    label.Destroy();
  });
  Tween::Scale(label, 3.f);
  if (auto* turn = label.GetComponent<Gin_TurnLabel>()) turn->FadeTo(0.3f);
}

// A shown hint bobs towards the pile it points at, so it catches the eye.
void Gin_PlayUI::ShowHints(bool atOpenCard, bool atStock) {
  const bool shown[] = {atOpenCard, atStock};
  for (size_t i = 0; i < handIndicator.size(); ++i) {
    Node* hint = handIndicator[i];
    // A hint already in the wanted state is skipped, so repeated calls do not restart its bob.
    if (!hint || hint->activeSelf() == shown[i]) continue;
    Tween::KillAll(*hint);
    // The bob may have been stopped halfway. Without this reset the hint would come up again
    // wherever it was caught.
    hint->setLocalPosition(hintRest_[i]);
    hint->SetActive(shown[i]);
    // y grows downwards, so -10 lifts the hint. The loop has no end of its own and runs until a
    // change of state stops it above.
    if (shown[i]) {
      Tween::MoveLocal(*hint, hintRest_[i] + Vec2{0, -10}, 0.45f)
          .Ease(Ease::InOutQuad)
          .Loops(-1, qm::LoopMode::Yoyo);
    }
  }
}

void Gin_PlayUI::HideTableButtons() {
  for (Node* button : tableBtnObj) tablenodes::SetActive(button, false);
}

// ---- the end of a round ----

void Gin_PlayUI::RoundResult() {
  // A settlement screen that cannot be made does not hold the game up: the round is logged and
  // then cleared like any other.
  if (!tablenodes::TryInstantiate(GS::Inst->roundPrefeb, node(), "Gin_PlayUI")) {
    qm::Log::Info("Gin_PlayUI: round " + std::to_string(GS::Inst->roundNumber) +
                  " declared by player " + std::to_string(roundDeclare) +
                  "; without a settlement screen the round ends here");
  }
  node().Invoke("ClearResult", 1.f, [this] { ClearResult(); });
}

void Gin_PlayUI::DeclareROBOT(int index) {
  SetInputEnabled(false);
  // With two players the only robot is player 1, although SeatUser shows it at seat 2, so index is
  // not used there. As the value is no longer -1, a pending UnlockInputLater leaves the input
  // locked.
  roundDeclare = GS::Inst->totalPlayer == 2 ? 1 : index;
  RoundResult();
}

// Removes the views and resets the table for the next round. round_ itself is kept, so the hands
// and the stock can still be read until StartGameRound drops it.
void Gin_PlayUI::ClearResult() {
  for (Node* parent : {UserCardParent, TempCardParent})
    for (const auto& child : parent->children()) child->Destroy();
  ShowHints(false, false);
  if (userDeadwood && userDeadwood->node().parent()) {
    // A grow started by the last discard would otherwise bring the old count back.
    Node& panel = *userDeadwood->node().parent();
    Tween::KillAll(panel);
    panel.setLocalScale(0.f);
  }
  TurnIndication(-1);
  // Catches cards that hang under some other parent at this moment; those in the two parents above
  // have already been told to go.
  for (Gin_CardCell* card : UserCards) card->node().Destroy();
  UserCards.clear();
  OpenCard = nullptr;
  if (deckObj) deckObj->setLocalScale(0.f);
  // Ends the lock that a declaration leaves in place.
  SetInputEnabled(true);
  tablenodes::SetActive(_2xoklahomaObj, false);
}

// ---- options ----

void Gin_PlayUI::OnGamesOptions(const std::string& option) {
  GS::Inst->PlaySFX(kSfxButton);
  if (option == "deck") {
    // One draw per turn: the stock button is off after a draw, and so is this path.
    if (userTurn() && !cardTaken() && !isDistributing()) TakeCardFromDeck(0);
  } else if (option == "knock" || option == "gin") {
    // The round is asked again at the press, with the very discard the declaration would throw, so
    // a press that comes too late does nothing.
    if (!round_ || !round_->IsLegal(UserDeclaration(option))) return;
    // Set before PlayerKnockGin, so that an unlock still waiting finds a declaration and keeps the
    // input off.
    roundDeclare = 0;
    HideTableButtons();
    PlayerKnockGin(option);
  } else if (option == "pass") {
    if (!round_ || !round_->IsLegal({qm::GinActionKind::Pass, ""})) return;
    ApplyToRound({qm::GinActionKind::Pass, ""});
    LabelAnimate(0, 0);
    HideTableButtons();
    ShowHints(false, false);
    // The next turn waits for the 1.5 that the pass label takes to fly.
    node().Invoke("NextTurn", 1.5f, [this] { NextTurn(); });
  } else if (option == "sort") {
    if (isDistributing()) return;
    SortCards();
    SetInputEnabled(false);
  } else if (option == "hint") {
    ShowCoachHint();
  }
}

void Gin_PlayUI::OnPlayingOptionClick(const std::string& option) {
  GS::Inst->PlaySFX(kSfxButton);
  if (option == "back") {
    tablenodes::AsQuestion(OpenAlert("Exit Table", tabletexts::kExitTableAsk, {0, 2}), node());
  } else if (option == "setting") {
    GS::Inst->PlaySFX(kSfxPopupOpen);
    tablenodes::AsQuestion(
        tablenodes::TryInstantiate(GS::Inst->settingPrefeb, node(), "Gin_PlayUI"), node());
  } else if (option == "howToPlay") {
    tablenodes::AsQuestion(HowToPlayUI::Open(node(), GameModeName(GS::Inst->_gameMode)), node());
  } else if (option == "keys" || option == "closeKeys") {
    ShowKeys(option == "keys");
  }
}

// Answers a request to close the app: true holds it back while the player is asked, false lets the
// app close.
bool Gin_PlayUI::OnCloseRequest() {
  const GS& gs = *GS::Inst;
  // After the match's result the boot is no longer at stake: the app closes at once.
  for (const auto& child : node().children()) {
    // A child told to go can still be in the list for a while, and must not count as an open
    // screen.
    if (child->destroyPending()) continue;
    if (child->name() == gs.winPrefeb) return false;
    if (child->name() == gs.alertPrefeb) {
      // The closing question is already open, so no second one is put on top. The onExit handler
      // tells it from the other alerts, which share the same template.
      if (auto* alert = child->GetComponent<Alert_UI>(); alert && alert->onExit) return true;
    }
  }
  GS::Inst->PlaySFX(kSfxButton);
  Node* alert = tablenodes::AsQuestion(OpenAlert("Close Quillmoor", kCloseAsk, {0, 2}), node());
  // The handler does two jobs: it quits the app, and it marks this alert as the one the loop above
  // looks for.
  if (auto* controls = alert ? alert->GetComponent<Alert_UI>() : nullptr)
    controls->onExit = [] { qm::RequestAppQuit(); };
  // If the question cannot be shown, the result is false and the app closes rather than ignoring
  // the request.
  return alert != nullptr;
}

// Opens the shared alert template. The numbers in buttons are positions in its ButtonObjs row; the
// listed ones are switched on and the others keep the state the template gives them. Returns null
// if the alert cannot be made.
Node* Gin_PlayUI::OpenAlert(const std::string& title, const std::string& message,
                            const std::vector<int>& buttons) {
  Node* alert = tablenodes::TryInstantiate(GS::Inst->alertPrefeb, node(), "Gin_PlayUI");
  if (!alert) return nullptr;
  if (auto* controls = alert->GetComponent<Alert_UI>())
    controls->onContinue = [] {
      // Goes through Inst instead of capturing this, so an alert that outlives its table does not
      // reach a dead object.
      if (Inst) Inst->StartGameRound();
    };
  SetText(ComponentAt<qm::Text>(*alert, "Title"), title);
  SetText(ComponentAt<qm::Text>(*alert, "Msg"), message);
  if (Node* row = alert->FindDeep("ButtonObjs")) {
    for (int index : buttons)
      if (Node* button = row->child(static_cast<size_t>(index))) button->SetActive(true);
  }
  return alert;
}

// ---- input ----

void Gin_PlayUI::SetInputEnabled(bool on) {
  // A plain switch and not a count: one call with true ends the lock, however many calls with
  // false came before.
  tablenodes::SetActive(EventSystemObj, on);
}

void Gin_PlayUI::LockInput(float seconds) {
  SetInputEnabled(false);
  node().StartSequence(UnlockInputLater(seconds));
}

qm::Sequence Gin_PlayUI::UnlockInputLater(float seconds) {
  co_await gin::TableWait(seconds);
  // A declaration keeps the table locked until the settlement or the clearing frees it.
  if (roundDeclare == -1) SetInputEnabled(true);
}

// ---- hints ----

void Gin_PlayUI::DiscardHint() {
  // This flag is separate from the one ShowToast uses: the tip comes at most once in 20 seconds,
  // while other toasts are held back for 2.
  if (!userTurn() || !cardTaken() || isToastShow1) return;
  GS::Inst->ShowToastMsg("Double Tap On Card To Throw", 2);
  isToastShow1 = true;
  node().Invoke("ClearDiscardHint", 20.f, [this] { isToastShow1 = false; });
}

void Gin_PlayUI::ShowToast(const std::string& text) {
  // A message that arrives while the last one is still up is dropped, not queued.
  if (isToastShow) return;
  GS::Inst->ShowToastMsg(text, 2);
  isToastShow = true;
  node().Invoke("ClearToast", 2.f, [this] { isToastShow = false; });
}

// ---- places and views ----

int Gin_PlayUI::SeatOf(int player) const {
  return qm::SeatOfPlayer(player, GS::Inst->totalPlayer);
}

// World positions already include the shift and the enlargement of the slots, and they suit a card
// under whatever parent.
Vec2 Gin_PlayUI::SlotPosition(int slot) const {
  return userCardRef[slot]->worldPosition();
}
Vec2 Gin_PlayUI::StockPosition() const {
  return deckCardRef[0]->worldPosition();
}
Vec2 Gin_PlayUI::DiscardPosition() const {
  return deckCardRef[1]->worldPosition();
}
// Slots count from 0, so the hand size is also the index of the slot after the last dealt card:
// ten cards would fill 0 to 9 and the drawn one goes to 10.
int Gin_PlayUI::DrawSlot() const {
  return qm::HandSize(GS::Inst->totalPlayer);
}

bool Gin_PlayUI::IsTableButtonShown(int index) const {
  return tableBtnObj[index] && tableBtnObj[index]->activeSelf();
}

bool Gin_PlayUI::IsHintShown(int index) const {
  return handIndicator[index] && handIndicator[index]->activeSelf();
}

Gin_CardCell& Gin_PlayUI::MakeCardView(Node& parent, CardPtr card, bool faceUp, Vec2 at) {
  Node& view = qm::Instantiate(GS::Inst->cardPrefeb, parent);
  view.setSize({Gin_CardCell::kWidth, Gin_CardCell::kHeight});
  view.setWorldPosition(at);
  auto* cell = view.GetComponent<Gin_CardCell>();
  // Callers receive a reference and do not test it, so a template without the component has to
  // stop here.
  if (!cell) throw std::logic_error("the card template has no Gin_CardCell");
  cell->SetCard(std::move(card), faceUp);
  // A new view starts without a usable button; StartUserTurn, for one, switches on that of the
  // open card.
  cell->SetButton(false);
  return *cell;
}

// UserCards and OpenCard hold raw pointers, so a view that goes away has to be taken out of both
// or they would dangle. A cell found in neither changes nothing.
void Gin_PlayUI::ForgetCardView(Gin_CardCell* cell) {
  std::erase(UserCards, cell);
  if (OpenCard == cell) OpenCard = nullptr;
}

void Gin_PlayUI::RefreshStockLabel() {
  SetText(totaldeckTxt, std::to_string(StockCount()));
}

// The match starts from the totals the seats hold (none, unless a match was left unfinished).
void Gin_PlayUI::StartMatch() {
  const GS& gs = *GS::Inst;
  // The list is indexed by player. The user's entry comes first and starts at 0; a player without
  // an entry in roboDetails also gets 0.
  std::vector<int64_t> totals{0};
  for (int player = 1; player < gs.totalPlayer; ++player)
    totals.push_back(player <= static_cast<int>(gs.roboDetails.size())
                         ? gs.roboDetails[player - 1]->playertotalPoint
                         : 0);
  match_ = qm::GinMatchPoints(std::move(totals), gs.betPoint);
}

qm::RoundScore Gin_PlayUI::SettleRound(const qm::RoundScoreInput& round) {
  const qm::RoundScore score = match_.Settle(round);
  GS& gs = *GS::Inst;
  // match_ holds the totals that count. The robots' copies in GS are written after each
  // settlement, because RefreshSeat takes the points it shows from there.
  for (int player = 1; player < match_.players(); ++player) {
    if (player <= static_cast<int>(gs.roboDetails.size()))
      gs.roboDetails[player - 1]->playertotalPoint = static_cast<int>(match_.total(player));
  }
  return score;
}

// Until DealCards builds the round, the shuffled deck in GS stands in for the stock.
size_t Gin_PlayUI::StockCount() const {
  return round_ ? round_->stock().size() : GS::Inst->totalCards.size();
}

// The player on turn is not enough: the phase must also let the user act, so this is false during
// the deal, between turns and after a declaration.
bool Gin_PlayUI::userTurn() const {
  if (!round_ || round_->turn() != qm::GinRound::kUser) return false;
  return round_->phase() == qm::GinPhase::Draw || round_->phase() == qm::GinPhase::Discard;
}

// Wider than its name: it is also true without a round and after the user has declared, which
// blocks sorting and drawing then. A declaration by a robot does not count.
bool Gin_PlayUI::isDistributing() const {
  if (!round_) return true;
  const qm::GinPhase phase = round_->phase();
  return phase == qm::GinPhase::Dealing || phase == qm::GinPhase::Opening ||
         (phase == qm::GinPhase::Declared && round_->declarer() == qm::GinRound::kUser);
}

// The test of the player keeps a card drawn by a robot from counting as the user's.
bool Gin_PlayUI::cardTaken() const {
  return round_ && round_->turn() == qm::GinRound::kUser && round_->cardTaken();
}

// Needs a live round. sight_ sees the round once before the move and once after it, together with
// the card that moved, so those calls must stay on either side of Apply. The marks and the hands
// in GS are renewed last, as the move may have changed them.
CardPtr Gin_PlayUI::ApplyToRound(const qm::GinAction& action) {
  if (round_->turn() == qm::GinRound::kUser) HideCoachHint();
  sight_.BeforeApply(*round_, action);
  CardPtr moved = round_->Apply(action);
  sight_.AfterApply(*round_, action, moved);
  MarkExpertHands();
  ShowRobotHands();
  return moved;
}

// The robots' seats in GS show the hands the round holds.
void Gin_PlayUI::ShowRobotHands() {
  GS& gs = *GS::Inst;
  for (int player = 1; player < round_->players(); ++player) {
    if (player <= static_cast<int>(gs.roboDetails.size()))
      gs.roboDetails[player - 1]->player_cards = round_->hand(player);
  }
}

// The user's knock or gin; while holding the drawn card it throws the card the count left out.
qm::GinAction Gin_PlayUI::UserDeclaration(const std::string& option) const {
  // Whatever is not "gin" counts as a knock, so the caller must have checked the option first, as
  // OnGamesOptions does.
  const qm::GinActionKind kind =
      option == "gin" ? qm::GinActionKind::Gin : qm::GinActionKind::Knock;
  return {kind, round_ ? round_->declareDiscard() : ""};
}

// ---- driver state ----

qm::Json Gin_PlayUI::DescribeState() const {
  return StateFieldTable().Whole(*this);
}

namespace {

// The robots' seats; their hands as the round holds them once it is dealt.
qm::Json DescribeRobots(const qm::GinRound* round) {
  qm::Json robots = qm::Json::array();
  const auto& seats = GS::Inst->roboDetails;
  for (size_t k = 0; k < seats.size(); ++k) {
    const TablePlayerInfo& robot = *seats[k];
    // A robot beyond the round's players, or a table without a round, is described from its own
    // player_cards instead.
    const int player = static_cast<int>(k) + 1;
    const CardList& cards =
        round && player < round->players() ? round->hand(player) : robot.player_cards;
    robots.push_back({{"username", robot._detail->username},
                      {"chip", robot._detail->chip},
                      {"player_cards", CardNames(cards)},
                      {"playerDeadwood", robot.playerDeadwood},
                      {"playertotalPoint", robot.playertotalPoint}});
  }
  return robots;
}

qm::Json ShownText(const qm::Text* text) {
  return text ? text->text : "";
}

}  // namespace

const qm::StateFields<Gin_PlayUI>& Gin_PlayUI::StateFieldTable() {
  using T = const Gin_PlayUI&;
  // Built on the first call and then shared. The readers capture nothing and receive the table as
  // an argument, so one list serves whichever table is live.
  static const qm::StateFields<Gin_PlayUI> fields{
      {"UserCards",
       [](T t) {
         qm::Json hand = qm::Json::array();
         for (const Gin_CardCell* card : t.UserCards) hand.push_back(card->cardName());
         return hand;
       }},
      {"group_no",
       [](T t) {
         qm::Json groups = qm::Json::array();
         // A view without a card gives -1 instead of being left out, which keeps this list in step
         // with UserCards.
         for (const Gin_CardCell* card : t.UserCards)
           groups.push_back(card->_card ? card->_card->group_no : -1);
         return groups;
       }},
      {"OpenCard", [](T t) { return t.OpenCard ? qm::Json(t.OpenCard->cardName()) : qm::Json(); }},
      {"cardTaken", [](T t) { return qm::Json(t.cardTaken()); }},
      {"userTurn", [](T t) { return qm::Json(t.userTurn()); }},
      {"isDistributing", [](T t) { return qm::Json(t.isDistributing()); }},
      {"isTurnReveal", [](T t) { return qm::Json(t.isTurnReveal()); }},
      {"roundDeclare", [](T t) { return qm::Json(t.roundDeclare); }},
      {"targetDeadwood", [](T t) { return qm::Json(t.targetDeadwood()); }},
      {"userdeadwood", [](T t) { return qm::Json(t.userdeadwood); }},
      {"userDeadwoodLabel", [](T t) { return ShownText(t.userDeadwood); }},
      {"knockHint", [](T t) { return ShownText(t.knockHint); }},
      {"hint",
       [](T t) {
         // A hidden panel reads as empty, so text left in it from an earlier hint is not reported.
         return qm::Json(t.hintPanel && t.hintPanel->activeSelf() ? ShownText(t.hintTxt) : "");
       }},
      {"robot", [](T) { return qm::Json(GinRobotName(GS::Inst->ginRobot)); }},
      {"usertotalpoint", [](T t) { return qm::Json(t.usertotalpoint()); }},
      {"COUNT", [](T t) { return qm::Json(t.COUNT()); }},
      {"firstTurn", [](T t) { return qm::Json(t.firstTurn()); }},
      {"turnNumber",
       [](T t) { return qm::Json(t.round() ? t.round()->turn() : GS::Inst->turnNumber); }},
      {"roundNumber", [](T) { return qm::Json(GS::Inst->roundNumber); }},
      {"deal",
       [](T t) {
         return qm::Json{{"number", t.dealNumber}, {"cards", t.dealtOrder}};
       }},
      {"stock", [](T t) { return qm::Json(t.StockCount()); }},
      {"isOklahamaSpade", [](T t) { return qm::Json(t.isOklahamaSpade()); }},
      {"_sortType", [](T t) { return qm::Json(static_cast<int>(t._sortType)); }},
      {"_tmp_card", [](T t) { return qm::Json(t._tmp_card); }},
      {"robots", [](T t) { return DescribeRobots(t.round()); }},
      {"buttons",
       [](T t) {
         // The names must keep the order of tableBtnObj, as the loop pairs them by index.
         static const char* kButtons[] = {"pass", "knock", "gin"};
         qm::Json buttons = qm::Json::object();
         for (int i = 0; i < 3; ++i) buttons[kButtons[i]] = t.IsTableButtonShown(i);
         return buttons;
       }},
      {"hints",
       [](T t) {
         return qm::Json{{"openCard", t.IsHintShown(0)}, {"stock", t.IsHintShown(1)}};
       }},
      {"stockButton",
       [](T t) { return qm::Json(t.deckInitCard && t.deckInitCard->interactable()); }},
      {"inputEnabled",
       [](T t) { return qm::Json(t.EventSystemObj && t.EventSystemObj->activeSelf()); }},
      {"alert", [](T t) { return t.DescribeAlert(); }},
      {"turnPrompt",
       [](T t) {
         // A prompt that is missing or hidden is reported as null, unlike the hint field, which
         // gives an empty string.
         return t.turnPrompt && t.turnPrompt->activeSelf() && t.turnPromptTxt
                    ? qm::Json(t.turnPromptTxt->text)
                    : qm::Json();
       }},
      {"turnRing", [](T t) { return qm::Json(t.turnSeat); }},
      {"keyFocus", [](T t) { return qm::Json(t.keyFocus); }},
      {"handScale", [](T t) { return qm::Json(t.handScale); }},
      {"handInOrder", [](T t) { return t.HandNamesInOrder(); }},
      {"keysHelp", [](T t) { return qm::Json(t.keysPanel && t.keysPanel->activeSelf()); }}};
  return fields;
}

// Follows the order of HandInOrder, while the UserCards field reports that list in its own order.
qm::Json Gin_PlayUI::HandNamesInOrder() const {
  qm::Json names = qm::Json::array();
  for (const Gin_CardCell* card : HandInOrder()) names.push_back(card->cardName());
  return names;
}

qm::Json Gin_PlayUI::DescribeAlert() const {
  for (const auto& child : node().children()) {
    // Describes the first alert that is still live; one on its way out is passed over, so a
    // dismissed alert does not linger in the state.
    if (child->destroyPending() || child->name() != GS::Inst->alertPrefeb) continue;
    qm::Json shown = qm::Json::array();
    if (Node* row = child->FindDeep("ButtonObjs")) {
      // Reports positions in the row, the same numbers OpenAlert takes: opened with {0, 2}, and
      // with the other buttons off in the template, an alert gives [0, 2].
      for (size_t i = 0; i < row->childCount(); ++i)
        if (row->child(i)->activeSelf()) shown.push_back(i);
    }
    auto* title = ComponentAt<qm::Text>(*child, "Title");
    auto* msg = ComponentAt<qm::Text>(*child, "Msg");
    return {
        {"title", title ? title->text : ""}, {"message", msg ? msg->text : ""}, {"buttons", shown}};
  }
  // Becomes a JSON null, which tells a reader that no alert is open.
  return nullptr;
}
