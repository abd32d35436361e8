#pragma once

#include "engine/render/Canvas.h"
#include "engine/scene/Component.h"

namespace qm {

// A soft drop shadow behind its node's rectangle, offset on the canvas (so it falls the same
// way whatever the node's rotation).
class Shadow : public Component, public DrawsBehind {
 public:
  Vec2 offset{6, 8};
  float blur = 12;
  float cornerRadius = 8;
  Color color{0, 0, 0, 0.45f};

  // Properties: offset ([dx, dy]), blur, radius, color.
  void Configure(const Json& props);

  void OnDrawBehind(RenderContext& context) override;
};

}  // namespace qm
