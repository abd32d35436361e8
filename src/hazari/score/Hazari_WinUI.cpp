/*
 * Shows the result of a finished game and pays the pot out. OpenWinUI works out winners and shares
 * from the totals, fills each seat's column and gathers the winnings in one money event, which it
 * records after the last seat. The screen then waits for the user to play again or leave, and
 * whichever starts first blocks the other.
 */
#include "hazari/score/Hazari_WinUI.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/scene/Preloader.h"
#include "core/state/GS.h"
#include "core/state/SoundIds.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Text.h"
#include "hazari/table/HazariTableHooks.h"
#include "hazari/table/Hazari_PlayUI.h"
#include "hazari/views/Hazari_Player.h"
#include "shared/NodeLookup.h"
#include "shared/NodeRefs.h"

using qm::Node;

Hazari_WinUI* Hazari_WinUI::Inst = nullptr;

Hazari_WinUI::~Hazari_WinUI() {
  if (Inst == this) Inst = nullptr;
}

// Clears Inst only while it still points here, so a newer screen keeps its place.
void Hazari_WinUI::OnDestroyed() {
  if (Inst == this) Inst = nullptr;
}

void Hazari_WinUI::OnCreated() {
  Inst = this;
  Node& root = node();
  _UI = root.GetComponent<qm::OpacityGroup>();
  rectTrans = &root;
  // Every list gets one entry per seat, null where the node is missing, so OpenWinUI can index
  // them by seat.
  for (int seat = 0; seat < HazariRules::kSeats; ++seat) {
    const std::string n = std::to_string(seat);
    profileImgs.push_back(ComponentAt<qm::Image>(root, "winProfile" + n));
    userNames.push_back(ComponentAt<qm::Text>(root, "winName" + n));
    userScores.push_back(ComponentAt<qm::Text>(root, "winScore" + n));
    userChips.push_back(ComponentAt<qm::Text>(root, "winChips" + n));
    winBadges.push_back(root.FindDeep("winBadge" + n));
  }
  qm::refs::WireButtons(root, [this](const std::string& command) {
    if (command == "play") onContinueBtnClick();
    if (command == "lobby") onExitBtnClick();
  });
  // Hidden by scale and by active flag alike; shown() requires both to be on.
  root.setLocalScale(0.f);
  root.SetActive(false);
}

bool Hazari_WinUI::shown() const {
  return node().activeSelf() && node().localScale().x > 0;
}

void Hazari_WinUI::OpenWinUI(const HazariRules::SeatScores& totals) {
  // The pot is paid once, whatever opens the screen a second time.
  if (opened_) return;
  opened_ = true;
  GS& gs = *GS::Inst;
  gs.PlaySFX(kSfxCard);
  node().SetActive(true);
  // Moves the screen to the end of its siblings.
  node().SetAsLastSibling();
  node().setLocalScale(1.f);
  if (_UI) {
    _UI->alpha = 0;
    // Fades in from the alpha of 0 set just above.
    qm::Tween::Float(node(), 0, 1, kFadeSeconds, [this](float a) { _UI->alpha = a; }).UseRealTime();
  }
  // With a boot of 500 the pot is 2000: a single winner takes all of it, two equal winners take
  // 1000 each.
  const std::vector<int> winners = HazariRules::Winners(totals);
  const std::array<int64_t, HazariRules::kSeats> share = HazariRules::Share(totals, gs.boot_amount);
  const Hazari_PlayUI* table = Hazari_PlayUI::Inst;
  for (int seat = 0; seat < HazariRules::kSeats; ++seat) {
    const Hazari_Player* widget = table ? table->playerData[seat] : nullptr;
    if (widget && profileImgs[seat] && widget->Profile)
      profileImgs[seat]->setPicture(widget->Profile->picture);
    SetText(userNames[seat], widget ? widget->name() : "");
    SetText(userScores[seat], std::to_string(totals[seat]));
    const bool wins = std::find(winners.begin(), winners.end(), seat) != winners.end();
    if (winBadges[seat]) winBadges[seat]->SetActive(wins);
    if (wins) {
      AddWinnerchip(seat, share[seat], winners.size() > 1);
    } else {
      // This is text only: the boots were already taken when the table collected them, so nothing
      // is added to payout_.
      SetText(userChips[seat], "-" + std::to_string(gs.boot_amount));
    }
  }
  // A game the user did not win counts as a Hazari loss, so the win percentage means what it says.
  if (!isWin) payout_.Count(&PlayerDetail::hazariLoss);
  // Recorded once after the loop, so all shares and the win or loss count go in together.
  ChipLedger::Record(gs, payout_);
  // The chips changed with the payout, so the table's seats are written again.
  if (Hazari_PlayUI::Inst) Hazari_PlayUI::Inst->RefreshChips();
}

// Adds one winning seat to payout_ without recording it; OpenWinUI does that after the last seat.
// Seat 0 is the user, who alone moves the quests, sets isWin and counts a win.
void Hazari_WinUI::AddWinnerchip(int index, int64_t amount, bool) {
  GS& gs = *GS::Inst;
  SetText(userChips[index], std::to_string(amount));
  if (index > 0) {
    // Robots sit from seat 1, so seat 3 is roboDetails[2]; a seat beyond the list shows its amount
    // but is not paid.
    if (index <= static_cast<int>(gs.roboDetails.size()))
      payout_.Robot(gs.roboDetails[index - 1]->_detail, amount);
    return;
  }
  HazariTableHooks::UpdateQuest(QuestType::WonGame, 1, gs._gameMode);
  HazariTableHooks::UpdateQuest(QuestType::WonGameChips, amount, GameMode::ginrummy);
  isWin = true;
  payout_.User(amount).Count(&PlayerDetail::hazariWin);
}

void Hazari_WinUI::onContinueBtnClick() {
  GS& gs = *GS::Inst;
  HazariTableHooks::ShowInterstitialAd(false);
  gs.PlaySFX(kSfxButton);
  if (leaving_) return;
  // Checked before leaving_ is set, so a user short of chips can still press the lobby button.
  if (gs.myProfile.userChip < gs.boot_amount) {
    gs.ShowToastMsg("You do not enough coin to continue !", 2);
    return;
  }
  leaving_ = true;
  gs.LoadPlayAgainScene();
}

void Hazari_WinUI::onExitBtnClick() {
  HazariTableHooks::ShowInterstitialAd(true);
  GS::Inst->PlaySFX(kSfxButton);
  if (leaving_) return;
  // Set before the delay below, so further presses during it start nothing more.
  leaving_ = true;
  if (Preloader::Inst) Preloader::Inst->PreloaderOnOff(true);
  // The preloader covers the screen during this short random wait.
  node().Invoke("GotoDashboard", qm::Random::Range(0.5f, 0.7f), [this] { GotoDashboard(); });
}

bool Hazari_WinUI::OnKey(const std::string& key) {
  if (key != qm::keys::kEscape || !shown()) return false;
  onExitBtnClick();
  return true;
}

void Hazari_WinUI::GotoDashboard() {
  GS::Inst->LoadNextLevel("Dashboard");
}

// Reads back the texts on screen rather than the totals, with an empty string for a missing node.
qm::Json Hazari_WinUI::DescribeState() const {
  qm::Json seats = qm::Json::array();
  for (int seat = 0; seat < HazariRules::kSeats; ++seat) {
    seats.push_back({{"name", userNames[seat] ? userNames[seat]->text : ""},
                     {"total", userScores[seat] ? userScores[seat]->text : ""},
                     {"chips", userChips[seat] ? userChips[seat]->text : ""},
                     {"winner", winBadges[seat] && winBadges[seat]->activeSelf()}});
  }
  return {{"seats", seats}, {"isWin", isWin}};
}
