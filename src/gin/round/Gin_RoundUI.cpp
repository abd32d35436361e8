/*
 * Runs the settlement of one round from fade-in to the next deal or the end of the match. Opening
 * builds a row per seat, waits until the rows have reported their counts through the table, scores
 * them and hands over to NewRound, which offers either the next round or the result. The rows work
 * on their own copies of the seat records, so the totals animated here are separate from the
 * table's totals, which decide whether the match is won. Button presses come in through
 * OnResultBtnClick, and closing starts the next round only after the fade-out.
 */
#include "gin/round/Gin_RoundUI.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "core/state/GS.h"
#include "core/state/RecentDeals.h"
#include "core/state/SoundIds.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/scene/Diagnostics.h"
#include "engine/scene/Node.h"
#include "engine/template/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Props.h"
#include "engine/ui/Text.h"
#include "gin/round/GinRoundAds.h"
#include "gin/round/GinRoundTable.h"
#include "gin/round/Gin_ExtraPoint.h"
#include "gin/round/Gin_RoundCardCell.h"
#include "gin/round/Gin_RoundCell.h"
#include "gin/table/TablePace.h"
#include "shared/NodeRefs.h"

Gin_RoundUI* Gin_RoundUI::Inst = nullptr;

namespace {

constexpr float kFadeSeconds = 0.4f;
constexpr float kBeforeRows = 0.5f;
constexpr float kAfterScoring = 2.2f;
constexpr float kPauseAfterBonus = 2.f;
constexpr float kPause = 1.f;
constexpr float kBonusLabelSeconds = 2.f;

}  // namespace

Gin_RoundUI::Gin_RoundUI() = default;

Gin_RoundUI::~Gin_RoundUI() {
  // Inst is cleared only while it still points here, so a screen that goes late can't wipe out the
  // pointer to a newer one.
  if (Inst == this) Inst = nullptr;
}

void Gin_RoundUI::UseTable(std::unique_ptr<GinRoundTable> table) {
  table_ = std::move(table);
}

void Gin_RoundUI::Configure(const qm::Json& fields) {
  roundCellPrefeb = fields.value("roundCellPrefeb", roundCellPrefeb);
  _sparkPrefeb = fields.value("sparkPrefeb", _sparkPrefeb);
  winnerRowTint = qm::ColorProp(fields, "winnerRowTint", winnerRowTint);
}

void Gin_RoundUI::OnCreated() {
  Inst = this;
  cellParent = &qm::refs::RequireNode(node(), "cellParent");
  _blurBG = &qm::refs::Require<qm::OpacityGroup>(node(), "_blurBG");
  titleTxt = &qm::refs::Require<qm::Text>(node(), "titleTxt");
  dealTxt = &qm::refs::Require<qm::Text>(node(), "dealTxt");
  totalPointLbl = &qm::refs::Require<qm::Text>(node(), "totalPointLbl");
  nextRoundObj = &qm::refs::RequireNode(node(), "nextRoundObj");
  resultObj = &qm::refs::RequireNode(node(), "resultObj");
  continueObj = &qm::refs::RequireNode(node(), "continueObj");
  bestPlayTxt = &qm::refs::Require<qm::Text>(node(), "bestPlayTxt");
  _sparkParent = &qm::refs::RequireNode(node(), "_sparkParent");
  qm::refs::WireButtons(node(), [this](const std::string& command) { OnResultBtnClick(command); });
  _blurBG->alpha = 0;
}

void Gin_RoundUI::OnStart() {
  // A table handed over through UseTable before the start wins over the open one. Current is a
  // std::function that may be empty, and calling it empty would throw, hence the test.
  if (!table_ && GinRoundTable::Current) table_ = GinRoundTable::Current();
  if (!table_ || !GS::Inst) {
    qm::EngineWarning("Gin_RoundUI: no table to settle");
    node().Destroy();
    return;
  }
  node().StartSequence(Opening());
}

void Gin_RoundUI::OnDestroyed() {
  if (Inst == this) Inst = nullptr;
}

qm::Sequence Gin_RoundUI::Opening() {
  GS::Inst->PlaySFX(kSfxPopupOpen);
  GinRoundAds::BannerVisibility(false, false);
  declareIndex = table_->roundDeclare();
  doubled_ = table_->isOklahamaSpade();
  tmpList.clear();
  // The count must be zero before the rows exist, since each row adds one when it finishes; a
  // leftover count would let the scoring start too early.
  table_->setResultCount(0);
  titleTxt->setText("Round :" + std::to_string(GS::Inst->roundNumber));
  // A deal number of 0 means there is none to show, and the label keeps its text.
  if (const uint32_t deal = table_->dealNumber()) dealTxt->setText("Deal " + std::to_string(deal));
  totalPointLbl->setText("Point\n(" + std::to_string(GS::Inst->betPoint) + ")");
  bestPlayTxt->setText("Your best play this round\n" + table_->bestPlay());
  qm::Tween::Float(node(), 0, 1, kFadeSeconds, [this](float a) { ValueUpdateAlpha(a); })
      .Ease(qm::Ease::InExpo)
      .UseRealTime();
  co_await gin::TableWait(kBeforeRows);
  table_->SetInputEnabled(true);
  BuildRows();
  // The wait compares with the rows really built, not with the number of players, so a skipped
  // seat can't hold up the scoring. BuildRows has finished by now, so the size no longer changes.
  co_await qm::WaitUntil(
      [this] { return table_->resultCount() >= static_cast<int>(tmpList.size()); });
  ScoreRows();
  co_await gin::TableWait(kAfterScoring);
  node().StartSequence(NewRound());
}

void Gin_RoundUI::BuildRows() {
  const int seats = GS::Inst->totalPlayer;
  for (int seat = 0; seat < seats; ++seat) {
    // Seat n reads roboDetails[n - 1], so with two robots seats 1 and 2 get rows and seat 3 is
    // skipped. Only seats at the end can drop out, which keeps a row's index in tmpList equal to
    // its seat; ScoreRows and declareIndex depend on that.
    if (seat > 0 && seat > static_cast<int>(GS::Inst->roboDetails.size())) {
      qm::EngineWarning("Gin_RoundUI: no robot seated for player " + std::to_string(seat));
      continue;
    }
    Gin_RoundCell& row = AddRow(seat);
    if (seat == declareIndex) {
      declareDeadwood = row._info->playerDeadwood;
      // A declarer without deadwood went gin; with any left, the row shows the knock tag instead.
      isGin = declareDeadwood == 0;
      row.ginTag->SetActive(isGin);
      row.knockTag->SetActive(!isGin);
    }
    tmpList.push_back(&row);
  }
}

Gin_RoundCell& Gin_RoundUI::AddRow(int seat) {
  qm::Node& rowNode = qm::Instantiate(roundCellPrefeb, *cellParent);
  auto& row = *rowNode.GetComponent<Gin_RoundCell>();
  // The table is set before the hand is shown, because the row's sequence uses it for the meld
  // tints and to report that it has finished.
  row.table = table_.get();
  row.youTag->SetActive(seat == 0);
  row.knockTag->SetActive(false);
  row.ginTag->SetActive(false);
  if (seat > 0) {
    // The row counts its own copy up to the new total; the seat's total is the table's.
    row._info = std::make_shared<TablePlayerInfo>(*GS::Inst->roboDetails[seat - 1]);
    row.SetPlayerDetail();
    return row;
  }
  // The user has no entry in roboDetails, so the record is put together here from the profile and
  // the table. The later scoring can then treat this row like a robot's.
  row._info = std::make_shared<TablePlayerInfo>();
  row._info->_detail->username = "You";
  row._info->playerProPic = GS::Inst->profilePic;
  row._info->playerDeadwood = table_->userdeadwood();
  row._info->playertotalPoint = table_->usertotalpoint();
  row.playerName->setText("You");
  row.playerPic->setPicture(GS::Inst->profilePic);
  row.totalPoint->setText(std::to_string(row._info->playertotalPoint));
  row.isLocalUser = true;
  row.SetCards(table_->CurrentUsercards());
  return row;
}

// Scores the round once the rows have counted. The order matters: the deadwoods go in as dealt,
// the scored ones replace them, the winner's row is chosen, and only then do the points move,
// because those steps read both _targetCell and the replaced deadwoods.
void Gin_RoundUI::ScoreRows() {
  qm::RoundScoreInput round;
  for (const Gin_RoundCell* row : tmpList) round.deadwoods.push_back(row->_info->playerDeadwood);
  // The declarer is forced into the range of the rows: with two rows, -1 becomes 0 and 5 becomes
  // 1.
  round.declarer = std::clamp(declareIndex, 0, static_cast<int>(tmpList.size()) - 1);
  round.doubled = doubled_;
  score_ = table_->SettleRound(round);

  // The rows counted plain card values, so in a doubled round both the records and the texts take
  // over the scored deadwoods before the winner's total is worked out.
  if (doubled_) {
    for (size_t i = 0; i < tmpList.size(); ++i) {
      tmpList[i]->_info->playerDeadwood = score_.deadwoods[i];
      tmpList[i]->playerDeadwood->setText(std::to_string(score_.deadwoods[i]));
    }
  }
  isUndercut = score_.bonus == qm::RoundBonus::Undercut;
  _targetCell = tmpList[score_.winner];
  _targetCell->working->setText(qm::RoundWorking(score_, doubled_));
  RememberDeal();
  if (auto* background = _targetCell->node().GetComponent<qm::Image>()) {
    background->tint = winnerRowTint;
  }
  // The winner's shown total gains each other row's deadwood and loses its own. From 40, with 3 of
  // its own against 25, it drops to 37 at once and reaches 62 when the loser's sequence adds its
  // points a frame later.
  for (Gin_RoundCell* row : tmpList) {
    if (row != _targetCell) node().StartSequence(FinaldeadWood(row, _targetCell, 0));
  }
  _targetCell->_info->playertotalPoint -= _targetCell->_info->playerDeadwood;
  _targetCell->totalPoint->setText(GS::FormatNumber(_targetCell->_info->playertotalPoint));
  if (score_.bonus == qm::RoundBonus::Gin) ShowBonus(Gin_ExtraPoint::kGinLabel);
  if (score_.bonus == qm::RoundBonus::Undercut) ShowBonus(Gin_ExtraPoint::kUndercutLabel);
}

// Needs _targetCell, since the winner's name goes into the entry; a round without a deal number is
// not kept.
void Gin_RoundUI::RememberDeal() {
  const uint32_t deal = table_->dealNumber();
  if (deal == 0) return;
  const GS& gs = *GS::Inst;
  recentdeals::Add({deal, GameModeName(gs._gameMode), gs.totalPlayer, gs.roundNumber,
                    qm::Clock::FormatIso(qm::Clock::NowLocal()), _targetCell->playerName->text});
}

// Gin and undercut differ only in the label: both add kGinBonus. The total rises at once, without
// waiting for the label's animation.
void Gin_RoundUI::ShowBonus(int labelIndex) {
  const std::string prefab = GS::Inst->extraPrefeb;
  auto* label = qm::Instantiate(prefab, _targetCell->node()).GetComponent<Gin_ExtraPoint>();
  label->SetLabel(labelIndex);
  label->TargetAnimation(kBonusLabelSeconds, qm::kGinBonus);
  _targetCell->_info->playertotalPoint += qm::kGinBonus;
  _targetCell->totalPoint->setText(GS::FormatNumber(_targetCell->_info->playertotalPoint));
}

// A time of 0 still waits one frame, so the points are added after ScoreRows has taken off the
// winner's own deadwood.
qm::Sequence Gin_RoundUI::FinaldeadWood(Gin_RoundCell* init, Gin_RoundCell* target, float time) {
  if (time > 0) {
    co_await gin::TableWait(time);
  } else {
    co_await qm::NextFrame();
  }
  target->_info->playertotalPoint += init->_info->playerDeadwood;
  _targetCell->totalPoint->setText(GS::FormatNumber(_targetCell->_info->playertotalPoint));
}

// An empty list gives INT_MAX.
int Gin_RoundUI::FindMinDeadwood(const std::vector<Gin_RoundCell*>& rows) {
  int lowest = INT_MAX;
  for (const Gin_RoundCell* row : rows) lowest = std::min(lowest, row->_info->playerDeadwood);
  return lowest;
}

qm::Sequence Gin_RoundUI::NewRound() {
  co_await gin::TableWait(isGin || isUndercut ? kPauseAfterBonus : kPause);
  // The match is decided on the table's total for the winner, not on the row's copy, against the
  // bet points as the target.
  if (!qm::MatchWon(table_->total(score_.winner), GS::Inst->betPoint)) {
    nextRoundObj->SetActive(true);
    co_return;
  }
  resultObj->SetActive(true);
  if (_targetCell->isLocalUser && qm::refs::TemplateExists(_sparkPrefeb)) {
    qm::Instantiate(_sparkPrefeb, *_sparkParent);
  }
  MatchEnd();
  // The result marker stays up for a random 1.5 to 2.5 seconds before the continue button takes
  // its place.
  co_await gin::TableWait(qm::Random::Range(1.5f, 2.5f));
  resultObj->SetActive(false);
  continueObj->SetActive(true);
}

void Gin_RoundUI::ValueUpdateAlpha(float alpha) {
  _blurBG->alpha = alpha;
}

void Gin_RoundUI::OnResultBtnClick(const std::string& command) {
  GS::Inst->PlaySFX(kSfxButton);
  // Hiding the button as it is used makes a second press do nothing, because the command counts
  // only while the button is active.
  if (command == "continue" && continueObj->activeSelf()) {
    continueObj->SetActive(false);
    ShowResult();
    return;
  }
  if (command != "nextround" || closing_) return;
  // One press closes the screen; a second one must not deal a second round.
  closing_ = true;
  nextRoundObj->SetActive(false);
  GinRoundAds::ShowInterstitialAd(true);
  Onclose();
}

// The next round waits for the end of the fade, as CloseScreen destroys the node that the tween
// runs on.
void Gin_RoundUI::Onclose() {
  GS::Inst->PlaySFX(kSfxPopupClose);
  qm::Tween::Float(node(), 1, 0, kFadeSeconds, [this](float a) { ValueUpdateAlpha(a); })
      .Ease(qm::Ease::InExpo)
      .UseRealTime()
      .OnComplete([this] { CloseScreen(); });
}

void Gin_RoundUI::CloseScreen() {
  // The round is started while this component still holds its table; destroying the node comes
  // last.
  table_->StartGameRound();
  GinRoundAds::BannerVisibility(true, false);
  node().Destroy();
}

qm::Json Gin_RoundUI::DescribeState() const {
  qm::Json rows = qm::Json::array();
  for (size_t seat = 0; seat < tmpList.size(); ++seat) {
    const Gin_RoundCell& row = *tmpList[seat];
    qm::Json cards = qm::Json::array();
    for (const Gin_RoundCardCell* cell : row._Cards) {
      // Spacers have no card and appear as empty names, so the list keeps the row's layout.
      cards.push_back(cell->_card ? cell->_card->card_name : "");
    }
    rows.push_back({{"seat", seat},
                    {"name", row.playerName->text},
                    {"you", row.youTag->activeSelf()},
                    {"knock", row.knockTag->activeSelf()},
                    {"gin", row.ginTag->activeSelf()},
                    {"cards", cards},
                    {"playerDeadwood", row.playerDeadwood->text},
                    {"deadwood", row._info->playerDeadwood},
                    {"totalPoint", row.totalPoint->text},
                    {"total", row._info->playertotalPoint},
                    {"working", row.working->text}});
  }
  // Until ScoreRows picks a winner _targetCell is null and matches no row, so winner stays -1 and
  // the bonus is reported empty.
  int winner = -1;
  for (size_t seat = 0; seat < tmpList.size(); ++seat) {
    if (tmpList[seat] == _targetCell) winner = static_cast<int>(seat);
  }
  return {{"titleTxt", titleTxt->text},
          {"dealTxt", dealTxt->text},
          {"totalPointLbl", totalPointLbl->text},
          {"declareIndex", declareIndex},
          {"declareDeadwood", declareDeadwood},
          {"isGin", isGin},
          {"isUndercut", isUndercut},
          {"doubled", doubled_},
          {"rows", rows},
          {"winner", winner},
          {"bonus", winner < 0 ? "" : qm::BonusLabel(score_.bonus)},
          {"gains", score_.gains},
          {"bestPlay", bestPlayTxt->text},
          {"nextRound", nextRoundObj->activeSelf()},
          {"matchOver", resultObj->activeSelf()},
          {"continue", continueObj->activeSelf()}};
}
