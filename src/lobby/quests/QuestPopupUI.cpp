/*
 * Shows the daily quests or the milestones as rows and pays out a claim. ShowList is the one path
 * for opening and switching tabs: it rebuilds the rows from GS, then sets heading and tab colours.
 * A claim travels from the row's callback to onCollect, which pays at once, remembers the credited
 * amount in winnerVo and starts the closing fade. When that fade ends, AfterClose either lets the
 * dashboard show the credit or, with nothing claimed, asks for an ad.
 */
#include "lobby/quests/QuestPopupUI.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/state/ChipLedger.h"
#include "core/state/GS.h"
#include "core/state/SoundIds.h"
#include "engine/scene/Node.h"
#include "engine/template/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/ScrollView.h"
#include "lobby/dashboard/DashboardUI.h"
#include "lobby/popups/PopupFade.h"
#include "lobby/quests/QuestRender.h"
#include "services/ads/AdsManager.h"
#include "shared/NodeRefs.h"

QuestPopupUI* QuestPopupUI::Inst = nullptr;

namespace {

constexpr qm::Color kCurrentTab = qm::Color::Hex(0x1FB39CFF);
constexpr qm::Color kOtherTab = qm::Color::Hex(0x4B3A93FF);

}  // namespace

QuestPopupUI::~QuestPopupUI() {
  if (Inst == this) Inst = nullptr;
}

void QuestPopupUI::OnCreated() {
  using qm::refs::Require;
  using qm::refs::RequireNode;
  Inst = this;
  rendContainer = &RequireNode(node(), "rendContainer");
  _blurBG = &Require<qm::OpacityGroup>(node(), "_blurBG");
  achivTitle = &RequireNode(node(), "achivTitle");
  questTitle = &RequireNode(node(), "questTitle");
  // The scroll view sits on the container's parent. It may be missing, so its uses are guarded.
  scroll_ =
      rendContainer->parent() ? rendContainer->parent()->GetComponent<qm::ScrollView>() : nullptr;
  for (const char* command : {"daily", "milestone", "close"}) {
    auto& button = Require<qm::Button>(node(), command);
    button.AddListener([this](const std::string& c) { onBtnClick(c); });
  }
}

void QuestPopupUI::OnStart() {
  // Stays true for exactly the length of the fade, since EndOpening is scheduled with the same
  // kFadeSeconds; until then OnUpdate holds the list at its top.
  isAnimStated = true;
  lobby::FadeGroup(*_blurBG, 0, 1, kFadeSeconds);
  ShowList(isAchievement);
  node().Invoke("EndOpening", kFadeSeconds, [this] { isAnimStated = false; });
}

// The list opens at its top while the popup fades in.
void QuestPopupUI::OnUpdate() {
  if (isAnimStated && scroll_) scroll_->ScrollToTop();
}

void QuestPopupUI::OnDestroyed() {
  if (Inst == this) Inst = nullptr;
}

void QuestPopupUI::setData() {
  // The old rows go first, so switching tabs does not pile one list on the other. The pointers are
  // dropped along with them, even when GS is missing and no new rows follow.
  for (qm::Node* row : objsList) row->Destroy();
  objsList.clear();
  if (!GS::Inst) return;
  auto& quests = isAchievement ? GS::Inst->mileStoneQuests : GS::Inst->DailyQuests;
  // Bound by reference, so SetData is given the record inside GS rather than a loop copy. The list
  // should therefore not be resized while its rows are shown.
  for (QuestVo& vo : quests) {
    qm::Node& row = qm::Instantiate(questRender, *rendContainer);
    auto* render = row.GetComponent<QuestRender>();
    render->onClaim = [this](QuestVo& claimed) { onCollect(claimed); };
    render->SetData(vo, isAchievement, false);
    objsList.push_back(&row);
  }
  // The height follows the number of rows, which gives the scroll view its range: five rows make 5
  // * kRowHeight, an empty list 0.
  rendContainer->setSize(
      {rendContainer->size().x, kRowHeight * static_cast<float>(objsList.size())});
}

// The switch shows the list it names, with its heading.
void QuestPopupUI::ShowList(bool milestones) {
  isAchievement = milestones;
  setData();
  achivTitle->SetActive(isAchievement);
  questTitle->SetActive(!isAchievement);
  for (const char* tab : {"daily", "milestone"}) {
    // True when the tab and the list agree: for "daily" with milestones off, false == false marks
    // it as current. The std::string makes this a comparison of text, not of pointers.
    const bool current = (tab == std::string("milestone")) == isAchievement;
    qm::refs::Require<qm::Image>(node(), tab).tint = current ? kCurrentTab : kOtherTab;
  }
  if (scroll_) scroll_->ScrollToTop();
}

void QuestPopupUI::onBtnClick(const std::string& command) {
  if (closing_) return;
  if (command == "daily" || command == "milestone") {
    GS::Inst->PlaySFX(kSfxButton);
    ShowList(command == "milestone");
  } else if (command == "close") {
    onCloseScreen();
  }
}

// At most one claim per popup: winnerVo blocks a second one, and the claim itself closes the
// popup. A negative Bonus is credited as 0.
void QuestPopupUI::onCollect(QuestVo& vo) {
  if (closing_ || winnerVo) return;
  GS::Inst->PlaySFX(kSfxButton);
  vo.isCompleted = true;
  // Paid with the claim, so no save can hold the claim without the chips; the dashboard shows
  // the credit when the popup has closed.
  // The bonus shown is paid whole; what the credit and its toast tell is what the balance took
  // (less at the chip cap).
  winnerVo =
      Claim{ChipLedger::Credit(*GS::Inst, MoneyKind::QuestBonus, std::max<int64_t>(vo.Bonus, 0)),
            isAchievement};
  // Runs after the record is marked, so the dashboard's quest display works from the claimed
  // state.
  if (DashboardUI::Inst) DashboardUI::Inst->UpdateQuest();
  onCloseScreen();
}

void QuestPopupUI::onCloseScreen() {
  if (closing_) return;
  // Set before the fade, so repeated presses cannot start a second one and run AfterClose twice.
  closing_ = true;
  GS::Inst->PlaySFX(kSfxPopupClose);
  // AfterClose reads winnerVo, a member, so it has to run before the node is destroyed.
  lobby::FadeGroup(*_blurBG, 1, 0, kFadeSeconds).OnComplete(node(), [this] {
    AfterClose();
    node().Destroy();
  });
}

// A claim takes the place of the ad. The chips are already in the balance by now, so without a
// dashboard just the display of the credit is skipped.
void QuestPopupUI::AfterClose() {
  if (!winnerVo) {
    if (AdsManager::Inst) AdsManager::Inst->showInterstitialAd(false);
    return;
  }
  const Claim claim = *winnerVo;
  winnerVo.reset();
  if (!DashboardUI::Inst) return;
  DashboardUI& dashboard = *DashboardUI::Inst;
  // The claim's kind picks the path to show it on, and the last argument is true for a daily
  // quest.
  dashboard.ShowCredit(claim.bonus, claim.milestone ? dashboard._achievpath : dashboard._questpath,
                       !claim.milestone);
}

// Rows describe themselves through their QuestRender; a row node without one is left out.
qm::Json QuestPopupUI::DescribeState() const {
  qm::Json rows = qm::Json::array();
  for (const qm::Node* row : objsList)
    if (const auto* render = row->GetComponent<QuestRender>())
      rows.push_back(render->DescribeRow());
  return {{"isAchievement", isAchievement},
          {"title", isAchievement ? "milestone" : "daily"},
          {"rows", rows}};
}

bool QuestPopupUI::OnKey(const std::string& key) {
  if (key != qm::keys::kEscape) return false;
  // Sent through the button path, so the closing_ check applies here too. The key counts as
  // handled even when the popup is already closing.
  onBtnClick("close");
  return true;
}
