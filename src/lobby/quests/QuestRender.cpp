/*
 * Ties one quest record to its row of widgets. OnCreated finds the widgets, SetData points the row
 * at a record and paints it from the QuestRowView built for it, and a press on the button runs
 * through collect to onClaim. The row holds a pointer to the record, not a copy, so the record
 * must stay in place for as long as the row can be pressed or described.
 */
#include "lobby/quests/QuestRender.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/quests/AchievManager.h"
#include "shared/NodeRefs.h"

void QuestRender::OnCreated() {
  using qm::refs::Require;
  NameText = &Require<qm::Text>(node(), "NameText");
  ProgressText = &Require<qm::Text>(node(), "ProgressText");
  BonusText = &Require<qm::Text>(node(), "BonusText");
  progressImage = &Require<qm::Image>(node(), "progressImage");
  btnClaim = &Require<qm::Button>(node(), "btnClaim");
  bonusChips = &qm::refs::RequireNode(node(), "bonusChips");
  // The full width is read from the parent because SetFill overwrites the image's own width.
  barWidth_ = progressImage->node().parent()->size().x;
  btnClaim->AddListener([this](const std::string&) { collect(); });
}

void QuestRender::SetData(QuestVo& vo, bool isDaily, bool /*isEven*/) {
  // This has to come before MakeRowView, which reads the target, bonus and claim flag from the
  // record.
  if (!isDaily) AchievManager::UpdateCompletedQuest(vo);
  questVo = &vo;
  view_ = qm::MakeRowView(vo);
  NameText->setText(view_.name);
  ProgressText->setText(view_.progressText);
  BonusText->setText(view_.bonusText);
  SetFill(view_.fill);
  btnClaim->command = ClaimCommand(vo.id);
  btnClaim->node().SetActive(view_.claimShown);
  btnClaim->setInteractable(view_.claimPressable);
  if (auto* label = btnClaim->node().FindDeep("Label")) {
    if (auto* text = label->GetComponent<qm::Text>())
      text->setText(vo.isCompleted ? "CLAIMED" : "CLAIM");
  }
  bonusChips->SetActive(view_.bonusShown);
}

// The bar fills from its left end.
void QuestRender::SetFill(float fill) {
  qm::Node& bar = progressImage->node();
  const float width = barWidth_ * fill;
  bar.setSize({width, bar.size().y});
  // Moving the centre keeps the left end still: a 200 wide bar at 0.25 becomes 50 wide at x = -100
  // + 25 = -75, so it still starts at -100.
  bar.setLocalPosition({-barWidth_ / 2 + width / 2, bar.localPosition().y});
  bar.SetActive(width > 0);
}

void QuestRender::collect() {
  if (!questVo || questVo->isCompleted) return;
  if (onClaim) onClaim(*questVo);
}

qm::Json QuestRender::DescribeRow() const {
  return {{"id", questVo ? questVo->id : -1},
          {"name", NameText->text},
          {"progress", ProgressText->text},
          {"fill", view_.fill},
          {"claimShown", btnClaim->node().activeSelf()},
          {"claimPressable", btnClaim->node().activeSelf() && btnClaim->interactable()},
          {"bonusShown", bonusChips->activeSelf()},
          {"bonus", BonusText->text}};
}
