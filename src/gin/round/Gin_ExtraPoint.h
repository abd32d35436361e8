#pragma once

#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/resources/Picture.h"
#include "engine/scene/Component.h"

namespace qm {
class Image;
class OpacityGroup;
class Text;
}  // namespace qm

// The bonus label of a settlement row: it shows "+25", grows and fades, then goes.
class Gin_ExtraPoint : public qm::Component {
 public:
  // One look of the label: its picture, tint and caption.
  struct Look {
    qm::PicturePtr picture;
    qm::Color tint = qm::Color::White();
    std::string caption;
  };
  static constexpr int kGinLabel = 0;
  static constexpr int kUndercutLabel = 1;

  qm::Image* _lbl = nullptr;
  std::vector<Look> _lblSprite;  // 0 the gin label, 1 the undercut label
  qm::OpacityGroup* _lblAlpha = nullptr;
  qm::Text* point = nullptr;

  // Fields: "labels": [{"picture", "tint", "caption"}, ...].
  void Configure(const qm::Json& fields);
  void OnCreated() override;

  void SetLabel(int index);
  void TargetAnimation(float duration, int _point);
  void LblAlpha(float alpha);
  void CompleteMove();

 private:
  qm::Text* caption_ = nullptr;
};
