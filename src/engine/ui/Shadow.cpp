/*
 * Draws a soft rectangle of the node's size, using settings read from template properties.
 */
#include "engine/ui/Shadow.h"

#include <nlohmann/json.hpp>

#include "engine/render/RenderContext.h"
#include "engine/scene/Node.h"
#include "engine/ui/Props.h"

namespace qm {

void Shadow::Configure(const Json& props) {
  offset = VecProp(props, "offset", offset);
  blur = props.value("blur", blur);
  cornerRadius = props.value("radius", cornerRadius);
  color = ColorProp(props, "color", color);
}

void Shadow::OnDrawBehind(RenderContext& context) {
  Affine world = node().localToWorld();
  // Added to the finished world transform, so the node's own scale and rotation do not affect the
  // offset.
  world.tx += offset.x;
  world.ty += offset.y;
  context.FillSoftRect(world, node().size(), cornerRadius, blur, color);
}

}  // namespace qm
