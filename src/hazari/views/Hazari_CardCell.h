#pragma once

#include <array>
#include <string>

#include "engine/math/Geometry.h"
#include "shared/table/TableCardCell.h"

class Hazari_PlayUI;

// A card of the Hazari table: in the user's hand (dragged to re-order it during the arrangement
// phase, lifted by a tap), in flight, or lying on the table. The component's enabled flag is its
// gesture handling: a card on the table hears no touch and no tap broadcast.
class Hazari_CardCell : public TableCardCell {
 public:
  static constexpr float kWidth = 110, kHeight = 145;

  qm::Node* cardGlow = nullptr;
  Hazari_CardCell* preCard = nullptr;
  Hazari_CardCell* nextCard = nullptr;
  // [0] the tint of a card that did not win its hand, [1] of a winning card.
  std::array<qm::Color, 2> color{qm::Color::Hex(0xB4B4B4FF), qm::Color::White()};
  qm::Vec2 templateSize{kWidth, kHeight};

  void SetButton(bool enabled);
  void HighLightCard(bool show, bool isAlpha);

  // Properties: back (picture), color (two tints).
  void Configure(const qm::Json& props);

  void OnCreated() override;
  void OnDestroyed() override;
  void OnPointerUp(qm::PointerEvent& e) override;
  void OnBeginDrag(qm::PointerEvent& e) override;
  void OnDrag(qm::PointerEvent& e) override;
  void OnEndDrag(qm::PointerEvent& e) override;
  bool HandlesDrag() const override { return true; }
  void Describe(qm::Json& out) const override;

 protected:
  qm::TapSignal* TapSource() const override;

 private:
  Hazari_PlayUI* table() const;
  bool dragging() const;
  void PreNextCard(int index);
  void Swap(int toIndex);

  bool dragging_ = false;
};
