#pragma once

#include <array>
#include <string>

#include "core/cards/Card.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

namespace qm {
class Button;
class Image;
class Node;
class Shadow;
}  // namespace qm

class Hazari_PlayUI;

// A card of the Hazari table: in the user's hand (dragged to re-order it during the arrangement
// phase, lifted by a tap), in flight, or lying on the table. The component's enabled flag is its
// gesture handling: a card on the table hears no touch and no tap broadcast.
class Hazari_CardCell : public qm::Component, public qm::PointerHandler {
 public:
  static constexpr float kWidth = 110, kHeight = 145;

  CardPtr _card;
  qm::Button* cardBtn = nullptr;
  qm::Image* card_img = nullptr;
  qm::Shadow* cardUpShadow = nullptr;
  qm::Node* cardGlow = nullptr;
  bool isCardUp = false;
  int sourceIndex = 0;
  Hazari_CardCell* preCard = nullptr;
  Hazari_CardCell* nextCard = nullptr;
  // [0] the tint of a card that did not win its hand, [1] of a winning card.
  std::array<qm::Color, 2> color{qm::Color::Hex(0xB4B4B4FF), qm::Color::White()};
  qm::PicturePtr backSprite;
  qm::Vec2 templateSize{kWidth, kHeight};

  const std::string& cardName() const;
  void SetCard(CardPtr card, bool faceUp);
  void ShowFace(bool faceUp);
  bool faceUp() const { return faceUp_; }
  void SetGestures(bool on) { setEnabled(on); }
  void SetButton(bool enabled);

  // The quarter turn about the vertical axis: edge-on after firstHalf seconds, then the face
  // (or the back) turns back in secondHalf; onFaced runs at the edge-on moment.
  void Flip(bool toFace, float firstHalf, float secondHalf);
  void HighLightCard(bool show, bool isAlpha);
  void CardTapGesture(const std::string& name);
  void CardUp();
  void CardDown();

  // Properties: back (picture), color (two tints).
  void Configure(const qm::Json& props);

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
  void OnPointerUp(qm::PointerEvent& e) override;
  void OnBeginDrag(qm::PointerEvent& e) override;
  void OnDrag(qm::PointerEvent& e) override;
  void OnEndDrag(qm::PointerEvent& e) override;
  bool HandlesDrag() const override { return true; }
  void Describe(qm::Json& out) const override;
  bool MatchesAddress(const std::string& key, const std::string& value) const override;

 private:
  Hazari_PlayUI* table() const;
  bool dragging() const;
  void PreNextCard(int index);
  void Swap(int toIndex);
  void SetFlipAngle(float degrees);

  bool faceUp_ = false;
  bool subscribed_ = false;
  bool dragging_ = false;
};
