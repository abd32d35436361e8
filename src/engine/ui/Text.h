#pragma once

#include <string>

#include "engine/render/RenderContext.h"
#include "engine/scene/Component.h"

namespace qm {

// A text label laid out in its node's rectangle.
class Text : public Component {
 public:
  Text() = default;
  explicit Text(std::string text, int size = 24) : text(std::move(text)) { style.size = size; }

  std::string text;
  TextStyle style;

  void setText(std::string value) { text = std::move(value); }
  void setColor(Color color) { style.color = color; }

  // Properties: text, size, bold, color, align ("left" | "center" | "right"), wrap, balance, fit,
  // outline, outlineColor, shadow ([dx, dy]), shadowColor.
  void Configure(const Json& props);

  void OnDraw(RenderContext& context) override;
  void Describe(Json& out) const override;
};

}  // namespace qm
