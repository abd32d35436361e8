#pragma once

#include <string>

#include "engine/math/Geometry.h"
#include "engine/resources/Picture.h"
#include "engine/scene/Component.h"

namespace qm {

// A picture (or, without one, a plain colour) filling its node's rectangle, multiplied by a tint.
class Image : public Component {
 public:
  Image() = default;
  explicit Image(PicturePtr picture, Color tint = Color::White())
      : picture(std::move(picture)), tint(tint) {}

  PicturePtr picture;
  Color tint = Color::White();
  // A second factor owned by widgets such as buttons (pressed or disabled looks).
  Color stateTint = Color::White();
  bool raycastTarget = true;
  // Fit the picture inside the rectangle keeping its proportions.
  bool preserveAspect = false;
  // Rounds the corners of a plain colour rectangle.
  float cornerRadius = 0;

  void setPicture(PicturePtr value) { picture = std::move(value); }
  // Loads a picture by resource path ("UI/button", "Cards/K-9").
  void setPicturePath(const std::string& path);
  void setColor(Color color) { tint = color; }

  // Properties: picture (resource path), tint, raycast, preserveAspect, radius.
  void Configure(const Json& props);

  void OnDraw(RenderContext& context) override;
  bool BlocksPointer() const override { return raycastTarget; }
  void Describe(Json& out) const override;
};

}  // namespace qm
