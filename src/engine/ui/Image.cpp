#include "engine/ui/Image.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/render/RenderContext.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Props.h"

namespace qm {

void Image::setPicturePath(const std::string& path) {
  picture = Resources::LoadPicture(path);
}

void Image::Configure(const Json& props) {
  if (props.contains("picture")) setPicturePath(props["picture"].get<std::string>());
  tint = ColorProp(props, "tint", tint);
  raycastTarget = props.value("raycast", raycastTarget);
  preserveAspect = props.value("preserveAspect", preserveAspect);
  cornerRadius = props.value("radius", cornerRadius);
}

void Image::OnDraw(RenderContext& context) {
  Color color{tint.r * stateTint.r, tint.g * stateTint.g, tint.b * stateTint.b,
              tint.a * stateTint.a};
  Vec2 size = node().size();
  Affine world = node().localToWorld();
  if (!picture || !picture->hasPixels()) {
    context.FillRoundedRect(world, size, cornerRadius, color);
    return;
  }
  if (preserveAspect && picture->width() > 0 && picture->height() > 0) {
    float fit = std::min(size.x / picture->width(), size.y / picture->height());
    size = {picture->width() * fit, picture->height() * fit};
  }
  context.DrawPicture(picture, world, size, color);
}

void Image::Describe(Json& out) const {
  out["tint"] = HexOf(tint);
  if (picture) out["picture"] = picture->name();
}

}  // namespace qm
