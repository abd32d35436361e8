#pragma once

#include <functional>
#include <string>

#include "core/state/QuestRecords.h"
#include "engine/scene/Component.h"
#include "lobby/rules/QuestRules.h"

namespace qm {
class Button;
class Image;
class Node;
class Text;
}  // namespace qm

// One quest row: name, progress with its bar, the bonus and the claim button (command
// "claim:<id>").
class QuestRender : public qm::Component {
 public:
  qm::Text* NameText = nullptr;
  qm::Text* ProgressText = nullptr;
  qm::Text* BonusText = nullptr;
  qm::Image* progressImage = nullptr;
  qm::Button* btnClaim = nullptr;
  qm::Node* bonusChips = nullptr;
  // The popup hears the claim.
  std::function<void(QuestVo&)> onClaim;

  static std::string ClaimCommand(int32_t id) { return "claim:" + std::to_string(id); }

  void OnCreated() override;
  // isDaily false re-arms a claimed quest first (the popup passes its milestone flag here).
  void SetData(QuestVo& vo, bool isDaily, bool isEven);
  void collect();
  const QuestVo* quest() const { return questVo; }

  qm::Json DescribeRow() const;

 private:
  void SetFill(float fill);

  QuestVo* questVo = nullptr;
  qm::QuestRowView view_;
  float barWidth_ = 0;
};
