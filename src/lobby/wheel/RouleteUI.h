#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/KeyInput.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

namespace qm {
class Node;
class OpacityGroup;
class Text;
}  // namespace qm

// The daily roulette the dashboard opens once per calendar day: one spin, the prize paid when
// the wheel stops; the day counts as taken when it closes, spun or not ("close" before the spin
// gives it up, "collect" spins).
class RouleteUI : public qm::Component, public qm::KeyHandler {
 public:
  static RouleteUI* Inst;
  static constexpr float kOpenSeconds = 1.f;
  static constexpr float kCloseSeconds = 0.5f;
  static constexpr float kCompleteDelay = 3.f;

  qm::Node* _wheelObj = nullptr;
  qm::Node* _wheelObjRef = nullptr;
  qm::Node* spinBadgeObj = nullptr;
  qm::Text* spinBadgeTxt = nullptr;
  qm::OpacityGroup* _BG = nullptr;
  std::vector<qm::Vec2> wheelObjs;
  std::vector<qm::Node*> spinObjs;

  // Play Games sign-in refresh after the daily bonus; unset does nothing.
  static std::function<void()> authenticateGplusService;

  ~RouleteUI() override;
  void OnCreated() override;
  void OnStart() override;
  void OnDestroyed() override;
  // The back key closes the screen as its close button does.
  bool OnKey(const std::string& key) override;

  void OnCollectBonusBtnClick(const std::string& command);
  void OnSpinBonusBtnClick(const std::string& command);
  void OnspinComplete();
  void DailyComplete();

 private:
  void FadeOutThenComplete();

  bool closing_ = false;
  bool completed_ = false;
  bool prizePaid_ = false;
};
