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
  // Fill the rectangle keeping the picture's proportions, cut to its centre (a player's photo of
  // any shape in a round avatar); the corners are then cut by cornerRadius too.
  bool cover = false;
  // Rounds the corners of a plain colour rectangle (and of a covering picture).
  float cornerRadius = 0;

  void setPicture(PicturePtr value) { picture = std::move(value); }
  // Loads a picture by resource path ("UI/button", "Cards/K-9").
  void setPicturePath(const std::string& path);
  void setColor(Color color) { tint = color; }

  // Properties: picture (resource path), tint, raycast, preserveAspect, cover, radius.
  void Configure(const Json& props);

  void OnDraw(RenderContext& context) override;
  bool BlocksPointer() const override { return raycastTarget; }
  void Describe(Json& out) const override;

  // The covering cut of picture for a rectangle of that size, made once per picture and size.
  const PicturePtr& Covering(Vec2 size);

 private:
  PicturePtr covered_;
  const Picture* coveredFrom_ = nullptr;
  Vec2 coveredSize_{};
};

}  // namespace qm
