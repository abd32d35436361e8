/*
 * Runs the Hazari scoreboard, which records each round, redraws its rows and leads the game on.
 * The table's widgets supply names, pictures and points; the score sheet keeps the rounds and
 * answers with totals and whether the game is over. After a round, either a one-second timer or a
 * button ends in LeadOn, which hides the board and calls back into the table. Opened in the middle
 * of a round, the board only shows what is already recorded and offers a close button.
 */
#include "hazari/score/Hazari_SoloScoreUI.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/state/GS.h"
#include "core/state/SoundIds.h"
#include "core/util/ShownName.h"
#include "engine/scene/Node.h"
#include "engine/template/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hazari/score/Hazari_RoundCell.h"
#include "hazari/table/HazariTableHooks.h"
#include "hazari/table/Hazari_PlayUI.h"
#include "hazari/views/Hazari_Player.h"
#include "shared/NodeLookup.h"
#include "shared/table/TableNodes.h"

using qm::Node;
using tablenodes::SetActive;

Hazari_SoloScoreUI* Hazari_SoloScoreUI::Inst = nullptr;

namespace {

// The board's columns are narrow: robots' names are cut too.
constexpr size_t kBoardNameCharacters = 8;

}  // namespace

Hazari_SoloScoreUI::~Hazari_SoloScoreUI() {
  if (Inst == this) Inst = nullptr;
}

// Inst is cleared only if it still points here, so a board that goes late cannot wipe out the
// pointer to its successor.
void Hazari_SoloScoreUI::OnDestroyed() {
  if (Inst == this) Inst = nullptr;
}

void Hazari_SoloScoreUI::OnCreated() {
  Inst = this;
  Node& root = node();
  // A missing node still adds an entry, so all three lists have kSeats entries and are indexed by
  // seat.
  for (int seat = 0; seat < HazariRules::kSeats; ++seat) {
    const std::string n = std::to_string(seat);
    profiles.push_back(ComponentAt<qm::Image>(root, "profile" + n));
    NameTextList.push_back(ComponentAt<qm::Text>(root, "name" + n));
    totalScoreTextlist.push_back(ComponentAt<qm::Text>(root, "total" + n));
  }
  Container = root.FindDeep("Container");
  continueTxt = ComponentAt<qm::Text>(root, "continueTxt");
  continueBtn = root.FindDeep("continueBtn");
  btnClose = root.FindDeep("btnClose");
  scroller = ComponentAt<qm::ScrollView>(root, "scroller");
  // Both buttons share one handler, which tells them apart by the command string.
  for (Node* button : {continueBtn, btnClose}) {
    if (auto* b = button ? button->GetComponent<qm::Button>() : nullptr)
      b->AddListener([this](const std::string& command) { OnUIClick(command); });
  }
  // The board starts hidden, with its buttons and countdown text off.
  Show(false);
}

// Both conditions matter, because Show changes the active flag and the scale together.
bool Hazari_SoloScoreUI::shown() const {
  return node().activeSelf() && node().localScale().x > 0;
}

// Hidden also means switched off, so the board's list cannot catch a touch meant for the table.
void Hazari_SoloScoreUI::Show(bool on) {
  node().SetActive(on);
  node().setLocalScale(on ? 1.f : 0.f);
  if (!on) {
    tablenodes::SetActive(continueBtn, false);
    tablenodes::SetActive(btnClose, false);
    if (continueTxt) continueTxt->node().SetActive(false);
  }
}

// Copies pictures and shortened names from the table's widgets, so those must be filled in first.
// The names written here are also what shownNames returns for the hand details.
void Hazari_SoloScoreUI::Init() {
  const Hazari_PlayUI* table = Hazari_PlayUI::Inst;
  if (!table) return;
  for (size_t seat = 0; seat < table->playerData.size() && seat < profiles.size(); ++seat) {
    const Hazari_Player* widget = table->playerData[seat];
    if (!widget) continue;
    if (profiles[seat] && widget->Profile) profiles[seat]->setPicture(widget->Profile->picture);
    if (NameTextList[seat])
      NameTextList[seat]->setText(ShownName(widget->name(), kBoardNameCharacters));
  }
}

void Hazari_SoloScoreUI::UpdateSoloScore(float time, bool isOpen) {
  const Hazari_PlayUI* table = Hazari_PlayUI::Inst;
  if (isOpen) {
    Show(true);
    // Seats without a widget score 0, and without a table a row of zeros with no hands is
    // recorded.
    HazariRules::SeatScores points{};
    for (size_t seat = 0; table && seat < table->playerData.size(); ++seat)
      if (table->playerData[seat]) points[seat] = table->playerData[seat]->playerScore;
    roundScoreList.AddRound(points, table ? table->handsWon() : HazariRules::RoundHands{});
  }
  // With no round recorded the rows, the totals and isWinner stay as they were.
  if (!roundScoreList.roundScoreList().empty()) {
    RebuildRows();
    totalScoreList = roundScoreList.totalScoreList();
    isWinner = roundScoreList.isWinner();
  }
  if (scroller) scroller->ScrollToBottom();
  // A finished game always counts down, even if the caller passed -1 to wait for the button.
  const float countdown = isWinner ? kWinnerCountdown : time;
  if (countdown != -1) {
    _time = countdown;
    ShowCountdownText();
    tablenodes::SetActive(continueBtn, false);
    tablenodes::SetActive(btnClose, false);
    // The first tick comes a second later; until then the text set above shows the starting
    // number.
    node().Invoke("TimerStart", 1.f, [this] { TimerStart(); });
  } else {
    tablenodes::SetActive(btnClose, false);
    tablenodes::SetActive(continueBtn, true);
    if (continueTxt) continueTxt->node().SetActive(false);
  }
  // Runs on both paths, after the totals were refreshed above.
  for (size_t seat = 0; seat < totalScoreTextlist.size(); ++seat)
    if (totalScoreTextlist[seat])
      totalScoreTextlist[seat]->setText(std::to_string(totalScoreList[seat]));
}

std::vector<std::string> Hazari_SoloScoreUI::shownNames() const {
  std::vector<std::string> names;
  for (const qm::Text* name : NameTextList) names.push_back(name ? name->text : "");
  return names;
}

// Draws the rows anew from the score sheet, so the highlight moves to the latest round and the
// hand details use the current names.
void Hazari_SoloScoreUI::RebuildRows() {
  if (!Container) return;
  for (const auto& child : Container->children()) child->Destroy();
  // The old cells belong to the rows just destroyed, so their pointers must go too.
  list.clear();
  const auto& rounds = roundScoreList.roundScoreList();
  const auto& hands = roundScoreList.roundHandList();
  const std::vector<std::string> names = shownNames();
  for (size_t r = 0; r < rounds.size(); ++r) {
    Node& row = qm::Instantiate(roundCell, *Container);
    auto* cell = row.GetComponent<Hazari_RoundCell>();
    if (!cell) continue;
    // Row numbers start at 1. hands[r] is in range because AddRound extends both lists together.
    cell->Init(std::vector<int>(rounds[r].begin(), rounds[r].end()), static_cast<int>(r + 1),
               r + 1 == rounds.size(), HandDetailLine(hands[r], names));
    list.push_back(cell);
  }
}

void Hazari_SoloScoreUI::ShowCountdownText() {
  if (!continueTxt) return;
  continueTxt->node().SetActive(true);
  // The cast drops any fraction of a second.
  continueTxt->setText(std::string(isWinner ? "Winner declare in " : "New round starting in ") +
                       std::to_string(static_cast<int>(_time)) + " seconds.");
}

// One tick of the countdown, which schedules the next tick itself. From _time 3 the ticks leave 2,
// 1 and 0, and the third goes on to LeadOn, so the wait is 3 seconds in all. A start at 0 leads on
// at the first tick.
void Hazari_SoloScoreUI::TimerStart() {
  if (_time > 0) {
    ShowCountdownText();
    _time -= 1;
  }
  if (_time > 0) {
    node().Invoke("TimerStart", 1.f, [this] { TimerStart(); });
    return;
  }
  LeadOn();
}

void Hazari_SoloScoreUI::LeadOn() {
  Hazari_PlayUI* table = Hazari_PlayUI::Inst;
  // Taken before OnHideScore, which resets isWinner; read afterwards, it would start a new round
  // instead of declaring the winner.
  const bool winner = isWinner;
  OnHideScore();
  if (!table) return;
  if (winner) {
    table->WinnerDeclare(totalScoreList);
  } else {
    table->StartRound();
  }
}

// "next" leaves the finished round behind, while "continue" only closes the board and lets the
// round in progress go on.
void Hazari_SoloScoreUI::OnUIClick(const std::string& str) {
  if (str == "next") {
    HazariTableHooks::ShowInterstitialAd(true);
    LeadOn();
  } else if (str == "continue") {
    HazariTableHooks::ShowInterstitialAd(false);
    OnHideScore();
  }
}

bool Hazari_SoloScoreUI::OnKey(const std::string& key) {
  if (key != qm::keys::kEscape || !shown()) return false;
  // At a round's end the board leads on by its own countdown; the key then does nothing here.
  if (btnClose && btnClose->activeSelf())
    if (auto* close = btnClose->GetComponent<qm::Button>()) close->Click();
  return true;
}

void Hazari_SoloScoreUI::OnShowScore() {
  // Already open at a round's end: the board and its way on stay as they are.
  if (shown()) return;
  HazariTableHooks::BannerVisibility(false, false);
  Show(true);
  // The close button is the only way on offered here, since the round is still being played.
  tablenodes::SetActive(btnClose, true);
  tablenodes::SetActive(continueBtn, false);
  if (continueTxt) continueTxt->node().SetActive(false);
}

void Hazari_SoloScoreUI::OnHideScore() {
  HazariTableHooks::BannerVisibility(true, false);
  isWinner = false;
  // Without this a tick still pending would call LeadOn on a hidden board and start another round.
  node().CancelInvoke("TimerStart");
  Show(false);
}

// Reports both the recorded data and the texts on screen, so the two can be compared. The buttons
// appear under the commands that OnUIClick handles: continueBtn as "next" and btnClose as
// "continue".
qm::Json Hazari_SoloScoreUI::DescribeState() const {
  qm::Json rows = qm::Json::array();
  for (const auto& round : roundScoreList.roundScoreList())
    rows.push_back(std::vector<int>(round.begin(), round.end()));
  qm::Json highlighted = qm::Json::array();
  for (const Hazari_RoundCell* cell : list)
    highlighted.push_back(cell->PinkBG && cell->PinkBG->activeSelf());
  qm::Json handDetail = qm::Json::array();
  for (const auto& hands : roundScoreList.roundHandList()) {
    qm::Json round = qm::Json::array();
    for (const HazariRules::HandResult& hand : hands)
      round.push_back({{"winner", hand.winner}, {"points", hand.points}});
    handDetail.push_back(round);
  }
  qm::Json detailShown = qm::Json::array();
  for (const Hazari_RoundCell* cell : list) detailShown.push_back(cell->handDetailShown());
  qm::Json totalsShown = qm::Json::array();
  for (const qm::Text* text : totalScoreTextlist) totalsShown.push_back(text ? text->text : "");
  return {{"roundScoreList", rows},
          {"totalScoreList", std::vector<int>(totalScoreList.begin(), totalScoreList.end())},
          {"totalsShown", totalsShown},
          {"handDetail", handDetail},
          {"handDetailShown", detailShown},
          {"namesShown", shownNames()},
          {"highlighted", highlighted},
          {"isWinner", isWinner},
          {"continueTxt", continueTxt && continueTxt->node().activeSelf() ? continueTxt->text : ""},
          {"buttons",
           {{"next", continueBtn && continueBtn->activeSelf()},
            {"continue", btnClose && btnClose->activeSelf()}}}};
}
