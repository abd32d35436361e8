#pragma once

#include <vector>

#include "engine/resources/Picture.h"
#include "engine/scene/Component.h"

namespace qm {
class Image;
class OpacityGroup;
}  // namespace qm

// The flying action label of the Gin table: pass, knock, gin or big gin on a ribbon.
class Gin_TurnLabel : public qm::Component {
 public:
  static constexpr int kPass = 0, kKnock = 1, kGin = 2, kBigGin = 3;

  qm::Image* _lbl = nullptr;
  std::vector<qm::PicturePtr> _lblSprite;
  qm::OpacityGroup* _lblAlpha = nullptr;

  // Properties: sprites (resource paths, by label index).
  void Configure(const qm::Json& props);
  void OnCreated() override;

  void Show(int lblIndex);
  int shownIndex() const { return shown_; }
  // Fades the label's group from fully opaque to alpha over the tween default duration.
  void FadeTo(float alpha);
  void Describe(qm::Json& out) const override;

 private:
  int shown_ = -1;
};
