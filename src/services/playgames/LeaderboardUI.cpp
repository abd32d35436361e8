/*
 * Runs the leaderboard popup from opening to closing. OnStart plays the opening effects and asks
 * the service for the user's best score; the answer leads to Show, which ranks it against the
 * robots from the game state and makes one cell per row. Until then the row list is empty and
 * loaded_ is false, which DescribeState reports. Inst marks the open screen, and GoogleLeaderboard
 * checks it before opening another.
 */
#include "services/playgames/LeaderboardUI.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/state/GS.h"
#include "core/state/SoundIds.h"
#include "core/util/ShownName.h"
#include "engine/scene/Node.h"
#include "engine/template/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/MainThread.h"
#include "platform/playgames/PlayGamesPlatform.h"
#include "services/playgames/GoogleLeaderboard.h"

LeaderboardUI* LeaderboardUI::Inst = nullptr;

namespace {

// Row i sits at -180 + 54 * i, so eight rows run from -180 to 198.
constexpr float kRowHeight = 54.f;
constexpr float kFirstRowY = -180.f;
constexpr uint32_t kUserRowTint = 0xC9A227FF;
constexpr uint32_t kRobotRowTint = 0xFFFFFF20;

void SetText(qm::Node& root, const char* name, const std::string& text) {
  if (qm::Node* node = root.FindDeep(name))
    if (auto* label = node->GetComponent<qm::Text>()) label->setText(text);
}

}  // namespace

LeaderboardUI::~LeaderboardUI() {
  if (Inst == this) Inst = nullptr;
}

void LeaderboardUI::OnCreated() {
  Inst = this;
  rowsRoot_ = node().FindDeep("Rows");
  if (qm::Node* close = node().FindDeep("close"))
    if (auto* button = close->GetComponent<qm::Button>())
      button->AddListener([this](const std::string&) { Close(); });
}

void LeaderboardUI::OnStart() {
  if (GS::Inst) GS::Inst->PlaySFX(kSfxPopupOpen);
  if (qm::Node* panel = node().FindDeep("Panel")) {
    panel->setLocalScale(0.6f);
    qm::Tween::Scale(*panel, 1.f, 0.35f).Ease(qm::Ease::OutBack);
  }
  const int64_t chips = GS::Inst ? GS::Inst->myProfile.userChip : 0;
  const std::string board = GoogleLeaderboard::Inst ? GoogleLeaderboard::Inst->leaderBoardID : "";
  // The callback keeps the node's id, not this, because the screen can be closed before the score
  // arrives; the lookup then yields no screen, or one already waiting to be destroyed, and the
  // answer is dropped.
  const uint64_t self = node().id();
  qm::PlayGamesPlatform::Instance().LoadScore(
      board, [self, chips](bool found, const qm::LeaderboardScore& score) {
        qm::Node* screen = qm::Node::FindById(self);
        auto* ui =
            screen && !screen->destroyPending() ? screen->GetComponent<LeaderboardUI>() : nullptr;
        // The stored best can lag behind the chips in hand: 900 stored and 1200 held ranks as
        // 1200. Without a stored score the held chips count alone.
        if (ui) ui->Show(found ? std::max(score.best, chips) : chips);
      });
}

void LeaderboardUI::OnDestroyed() {
  if (Inst == this) Inst = nullptr;
}

bool LeaderboardUI::OnKey(const std::string& key) {
  if (key != qm::keys::kEscape) return false;
  Close();
  return true;
}

void LeaderboardUI::Show(int64_t userBest) {
  std::vector<std::pair<std::string, int64_t>> robots;
  const GS* gs = GS::Inst;
  // Without a game state the user is ranked alone, under the name "You"; empty robot entries are
  // passed over.
  if (gs)
    for (const auto& robot : gs->ROBODetails.RoboPlayerDetails)
      if (robot) robots.emplace_back(robot->username, robot->chip);
  rows_ = RankLeaderboard(gs ? gs->myProfile.UserName : "You", userBest, robots, kShownRows);
  loaded_ = true;
  shownNames_.clear();
  // Cut like the seat panels, so a long name of the user's stays clear of the coin.
  for (const LeaderboardRow& row : rows_)
    shownNames_.push_back(ShownName(row.name, kSeatNameCharacters));
  // rows_ and shownNames_ are filled before this exit, so DescribeState can report them even when
  // the template has no Rows node.
  if (!rowsRoot_) return;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const LeaderboardRow& row = rows_[i];
    qm::Node& cell = qm::Instantiate(kRowTemplate, *rowsRoot_);
    cell.setLocalPosition({0, kFirstRowY + kRowHeight * static_cast<float>(i)});
    SetText(cell, "Rank", std::to_string(row.rank));
    SetText(cell, "Name", shownNames_[i]);
    SetText(cell, "Chips", GS::FormatNumber(row.chips));
    if (auto* background = cell.GetComponent<qm::Image>())
      background->tint = qm::Color::Hex(row.isUser ? kUserRowTint : kRobotRowTint);
  }
}

void LeaderboardUI::Close() {
  // The button and the Escape key can both ask before the node is gone; the sound and Destroy must
  // happen once.
  if (closing_) return;
  closing_ = true;
  if (GS::Inst) GS::Inst->PlaySFX(kSfxPopupClose);
  node().Destroy();
}

qm::Json LeaderboardUI::DescribeState() const {
  qm::Json rows = qm::Json::array();
  for (size_t i = 0; i < rows_.size(); ++i) {
    const LeaderboardRow& row = rows_[i];
    rows.push_back({{"rank", row.rank},
                    {"name", row.name},
                    {"shown", shownNames_[i]},
                    {"chips", row.chips},
                    {"isUser", row.isUser}});
  }
  return {{"loaded", loaded_}, {"rows", rows}};
}
