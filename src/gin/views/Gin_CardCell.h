#pragma once

#include <string>

#include "shared/table/TableCardCell.h"

class Gin_PlayUI;

// A card on the Gin table: in the user's hand, in flight, on the discard pile or travelling to a
// robot. The component's enabled flag is its gesture handling: a disabled view hears no touch.
// On the pile only its button works, and pressing it takes the open card.
class Gin_CardCell : public TableCardCell {
 public:
  static constexpr float kWidth = 98, kHeight = 130;
  static constexpr double kDoubleTapSeconds = 0.4;

  Gin_CardCell* preCard = nullptr;
  Gin_CardCell* nextCard = nullptr;
  double lastTimeClick = -1000;

  // The take-the-open-card button.
  void SetButton(bool enabled, bool interactable = true);

  void ThrowCard();
  void CardScaleRePos(float val) { ScaleAsLift(val); }
  void playDistributeSound();
  void OnCardButtonClick();

  // Ends any turn half-way: upright, unsqueezed, showing what it should.
  void SnapUpright();

  void Configure(const qm::Json& props);

  void OnCreated() override;
  void OnDestroyed() override;
  void OnPointerDown(qm::PointerEvent& e) override;
  void OnPointerUp(qm::PointerEvent& e) override;
  void OnBeginDrag(qm::PointerEvent& e) override;
  void OnDrag(qm::PointerEvent& e) override;
  void OnEndDrag(qm::PointerEvent& e) override;
  bool HandlesDrag() const override { return true; }

 protected:
  qm::TapSignal* TapSource() const override;

 private:
  void PreNextCard(int index);
  void SwapLeft();
  void SwapRight();
  void Swap(int toIndex);
  Gin_PlayUI* table() const;

  bool releasing_ = false;
  double pressTime_ = 0;
};
