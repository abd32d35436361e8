#pragma once

#include <string>

#include "core/cards/Card.h"
#include "engine/resources/Picture.h"
#include "engine/scene/Component.h"

namespace qm {
class Button;
class Image;
class Shadow;
}  // namespace qm

class Gin_PlayUI;

// A card on the Gin table: in the user's hand, in flight, on the discard pile or travelling to a
// robot. The component's enabled flag is its gesture handling: a disabled view hears no touch.
// On the pile only its button works, and pressing it takes the open card.
class Gin_CardCell : public qm::Component, public qm::PointerHandler {
 public:
  static constexpr float kWidth = 98, kHeight = 130;
  static constexpr double kDoubleTapSeconds = 0.4;

  CardPtr _card;
  qm::Button* cardBtn = nullptr;
  qm::Image* card_img = nullptr;
  qm::Shadow* cardUpShadow = nullptr;
  qm::PicturePtr backSprite;
  bool isCardUp = false;
  int sourceIndex = 0;
  Gin_CardCell* preCard = nullptr;
  Gin_CardCell* nextCard = nullptr;
  double lastTimeClick = -1000;

  const std::string& cardName() const;
  void SetCard(CardPtr card, bool faceUp);
  void ShowFace(bool faceUp);
  bool faceUp() const { return faceUp_; }
  // Gesture handling and the take-the-open-card button.
  void SetGestures(bool on) { setEnabled(on); }
  void SetButton(bool enabled, bool interactable = true);

  void CardUp();
  void CardDown();
  void CardTapGesture(const std::string& nm);
  void ThrowCard();
  void CardScaleRePos(float val);
  void playDistributeSound();
  void OnCardButtonClick();

  // The quarter turn about the vertical axis, drawn as a squeeze of the picture's width (its
  // own child node, so moves and scales of the card itself run undisturbed): it reaches 90
  // degrees in firstHalf seconds, shows the face (or the back) and turns back in secondHalf.
  void Flip(bool toFace, float firstHalf, float secondHalf);
  // Ends any turn half-way: upright, unsqueezed, showing what it should.
  void SnapUpright();
  float flipAngle() const { return flipAngle_; }

  void Configure(const qm::Json& props);

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void OnPointerDown(qm::PointerEvent& e) override;
  void OnPointerUp(qm::PointerEvent& e) override;
  void OnBeginDrag(qm::PointerEvent& e) override;
  void OnDrag(qm::PointerEvent& e) override;
  void OnEndDrag(qm::PointerEvent& e) override;
  bool HandlesDrag() const override { return true; }
  void Describe(qm::Json& out) const override;
  bool MatchesAddress(const std::string& key, const std::string& value) const override;

 private:
  void PreNextCard(int index);
  void SwapLeft();
  void SwapRight();
  void Swap(int toIndex);
  void SetFlipAngle(float degrees);
  Gin_PlayUI* table() const;

  bool faceUp_ = false;
  bool subscribed_ = false;
  bool releasing_ = false;
  float flipAngle_ = 0;
  double pressTime_ = 0;
};
