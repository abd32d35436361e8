#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/state/QuestRecords.h"
#include "engine/input/KeyInput.h"
#include "engine/scene/Component.h"

namespace qm {
class Node;
class OpacityGroup;
class ScrollView;
}  // namespace qm
class QuestRender;

// The quest popup over the dashboard: the daily list or the milestones, one row per quest. A
// claimed bonus is paid at once and shown by the dashboard's coin animation when the popup
// closes.
class QuestPopupUI : public qm::Component, public qm::KeyHandler {
 public:
  static QuestPopupUI* Inst;
  static constexpr float kRowHeight = 78;
  static constexpr float kFadeSeconds = 0.6f;

  std::string questRender = "QuestRender";
  qm::Node* rendContainer = nullptr;
  std::vector<qm::Node*> objsList;
  qm::OpacityGroup* _blurBG = nullptr;
  qm::Node* achivTitle = nullptr;
  qm::Node* questTitle = nullptr;
  // Set by the dashboard right after creating the popup.
  bool isAchievement = false;

  ~QuestPopupUI() override;
  void OnCreated() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroyed() override;
  // The back key closes the screen as its close button does.
  bool OnKey(const std::string& key) override;

  void onBtnClick(const std::string& command);
  void onCollect(QuestVo& vo);
  void onCloseScreen();

  qm::Json DescribeState() const;

 private:
  void setData();
  void ShowList(bool milestones);
  // The claimed bonus shown by the dashboard, or the interstitial placement when none.
  void AfterClose();

  // What was claimed, copied at the claim: the list may be shown again before the show.
  struct Claim {
    int64_t bonus = 0;
    bool milestone = false;
  };
  std::optional<Claim> winnerVo;
  bool isAnimStated = false;
  bool closing_ = false;
  qm::ScrollView* scroll_ = nullptr;
};
