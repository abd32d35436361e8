#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/state/GameEnums.h"
#include "engine/input/KeyInput.h"
#include "engine/scene/Component.h"

namespace qm {
class Node;
class InputField;
class OpacityGroup;
class Slider;
class Text;
}  // namespace qm

// The table selection popup of the dashboard: the Gin variant, the players, the boot and the
// target points, or the Hazari boot; its play button opens the table. It stays in the scene
// between openings, switched off while hidden.
class BetSelectUI : public qm::Component, public qm::KeyHandler {
 public:
  static BetSelectUI* Inst;

  qm::Node* closeBtn = nullptr;
  qm::Node* _rect = nullptr;
  qm::OpacityGroup* _blurBG = nullptr;
  std::array<qm::Node*, 2> TickMark{};
  std::array<qm::Node*, 3> modeTickMark{};
  // Robot marks: 0 = Classic, 1 = Expert.
  std::array<qm::Node*, 2> robotTickMark{};
  qm::Text* bootValueTxt = nullptr;
  qm::Text* bootValueTxt2 = nullptr;
  qm::Text* pointValueTxt = nullptr;
  qm::Slider* betSlider = nullptr;
  qm::Slider* betSlider2 = nullptr;
  qm::Slider* pointSlider = nullptr;
  qm::Node* ginObj = nullptr;
  qm::Node* hazariObj = nullptr;
  std::array<int64_t, 4> pointsAmounts{10, 50, 100, 150};
  // A deal number to replay (empty deals at random) and the last round's, a press away.
  static constexpr const char* kBadDealNumber =
      "A deal number is a whole number from 1 to 999999999";
  qm::InputField* dealInput = nullptr;
  qm::Node* lastDealBtn = nullptr;
  qm::Text* lastDealTxt = nullptr;

  ~BetSelectUI() override;
  void OnCreated() override;
  void OnDestroyed() override;
  // The back key closes the popup while it is open.
  bool OnKey(const std::string& key) override;

  void InitBetPopup();
  void OnSelectMode(const std::string& name);
  void OnPlayerSelect(int count);
  void OnRobotSelect(GinRobot robot);
  void OnSliderValueChange();
  void OnPointSliderValueChange();
  void OnPlayBtnClick();
  void onCloseScreen();

  int64_t chosenBoot() const { return bootAmount; }
  bool isOpen() const;
  qm::Json DescribeState() const;

 private:
  void OnButton(const std::string& command);
  void SetUpBootSlider(int64_t rememberedBoot);
  qm::Slider& CurrentBootSlider() const;
  qm::Text& CurrentBootLabel() const;
  void ShowBoot();
  void ShowRobotTick();
  void Hide();
  void ShowDealField();
  void TypeLastDeal();
  bool TakeTypedDeal();

  int64_t bootAmount = 0;
  bool closing_ = false;
  // The player chose to play on although nothing of this run could be saved.
  bool unsavedAccepted_ = false;
  uint32_t lastDeal_ = 0;
};
