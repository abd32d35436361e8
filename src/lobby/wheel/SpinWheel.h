#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

namespace qm {
class Button;
class Node;
class OpacityGroup;
class Text;
}  // namespace qm

// The prize wheel of both roulette screens: eight segments with a chip prize each. A spin turns
// it 20 to 24 whole turns plus the drawn segment and maps the angle it stops at back to a
// segment. The node holds the pointer and the spin button; its child "wheel" turns.
class SpinWheel : public qm::Component {
 public:
  static SpinWheel* Inst;

  std::vector<int32_t> prize;
  std::vector<qm::Text*> prizeTexts;
  qm::OpacityGroup* _blurObj = nullptr;
  qm::Button* spinBTN = nullptr;
  float speed = 20;
  float anglePerItem = 0;
  int32_t randomTime = 0;
  int32_t prizeValue = 0;
  int32_t index = 0;

  ~SpinWheel() override;
  // Fields: "prize" (eight amounts), "speed".
  void Configure(const qm::Json& fields);
  void OnCreated() override;

  void OnSpinBtnClick();
  void SpinWheeel();
  void SpinBtnOption(bool interactable);
  int GetIndexBaseZAngle(float z);

  // The screen is going, and the wheel with it: a spin still turning ends without a prize.
  void Abandon() { abandoned_ = true; }
  bool spinning() const { return spinning_; }
  qm::Json DescribeState() const;

 private:
  void StartSpin();
  qm::Sequence Spin(float duration, float totalAngle);
  void PlaceLabels();
  void OnSpinEnded();
  void PayFreeSpin();

  qm::Node* wheel_ = nullptr;
  int32_t target_ = -1;
  bool spinning_ = false;
  bool abandoned_ = false;
};
