#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/cards/Card.h"
#include "engine/resources/Picture.h"
#include "engine/scene/Component.h"
#include "shared/table/TapSignal.h"

namespace qm {
class Button;
class Image;
class Node;
class Shadow;
}  // namespace qm

// What a card view does at either table: it shows its card's face or the back, turns over with
// a quarter turn, is lifted by a tap and lowered by a tap elsewhere, and hears the table's tap
// broadcast while its gestures are on (the component's enabled flag). Each table's cell adds
// its own gestures and its place in that table's hand.
class TableCardCell : public qm::Component, public qm::PointerHandler {
 public:
  static constexpr float kLiftScale = 1.3f;
  static constexpr float kLiftSeconds = 0.15f;

  CardPtr _card;
  qm::Button* cardBtn = nullptr;
  qm::Image* card_img = nullptr;
  qm::Shadow* cardUpShadow = nullptr;
  qm::PicturePtr backSprite;
  bool isCardUp = false;
  int sourceIndex = 0;

  const std::string& cardName() const;
  // A card named without a picture (rules, the driver) takes its face.
  void SetCard(CardPtr card, bool faceUp);
  void ShowFace(bool faceUp);
  bool faceUp() const { return faceUp_; }
  // Gesture handling, and with it the tap broadcast.
  void SetGestures(bool on) { setEnabled(on); }

  // The quarter turn about the vertical axis, drawn as a squeeze of the picture's width (its
  // own child node, so moves and scales of the card itself run undisturbed): from the angle it
  // is at to 90 degrees in firstHalf seconds, then the face (or the back) turns back to 0 in
  // secondHalf.
  void Flip(bool toFace, float firstHalf, float secondHalf);
  float flipAngle() const { return flipAngle_; }

  // The lift: raised with its shadow, or back down.
  void CardUp();
  void CardDown();
  // The table's tap: the tapped card rises unless it is up already; every other card lowers.
  void CardTapGesture(const std::string& name);
  // Grows or shrinks to this scale as a lift does.
  void ScaleAsLift(float scale);

  void OnEnabled() override;
  void OnDisabled() override;
  void Describe(qm::Json& out) const override;
  bool MatchesAddress(const std::string& key, const std::string& value) const override;

 protected:
  // The button, the lift's shadow (off) and the picture, from the card template.
  void BindCardNodes();
  void SetFlipAngle(float degrees);
  // The open table's tap broadcast, null without a table.
  virtual qm::TapSignal* TapSource() const = 0;

 private:
  bool faceUp_ = false;
  float flipAngle_ = 0;
  qm::TapSignal::Connection tap_;
};

// Exchanges the card at hand[from] (which must be `self`) with its neighbour at hand[to], in the
// list and in the parent's child order. Returns the neighbour, which the caller moves to the
// place `self` left; null, and nothing changes, when the indices do not fit.
template <class Cell>
Cell* SwapInHand(std::vector<Cell*>& hand, const Cell* self, int from, int to) {
  const int count = static_cast<int>(hand.size());
  if (from < 0 || to < 0 || from >= count || to >= count || hand[from] != self) return nullptr;
  Cell* displaced = hand[to];
  std::swap(hand[from], hand[to]);
  hand[to]->node().SetSiblingIndex(to);
  displaced->node().SetSiblingIndex(from);
  return displaced;
}

// The neighbours of the card at index in the hand, null past either end.
template <class Cell>
std::pair<Cell*, Cell*> NeighboursInHand(const std::vector<Cell*>& hand, int index) {
  const int count = static_cast<int>(hand.size());
  Cell* before = index > 0 && index - 1 < count ? hand[index - 1] : nullptr;
  Cell* after = index + 1 < count ? hand[index + 1] : nullptr;
  return {before, after};
}
