/*
 * Shadows and glows both go through SoftFill, which blurs its own copy of a mask and paints it
 * shifted. DrawWithShadow paints the shadow before the layer, so the layer ends up on top.
 */
#include "Effects.h"

namespace qm::art {

void SoftFill(Canvas& canvas, Mask mask, Vec2 offset, float blur, const Paint& paint) {
  mask.Blur(blur);
  canvas.FillMask(mask, Affine::Translate(offset), paint);
}

void DropShadow(Canvas& canvas, const Shape& shape, Vec2 offset, float blur, Color color) {
  SoftFill(canvas, Rasterize(shape, canvas.Width(), canvas.Height()), offset, blur, Solid(color));
}

void DrawWithShadow(Canvas& canvas, const Canvas& layer, Vec2 offset, float blur, Color color) {
  SoftFill(canvas, layer.Alpha(), offset, blur, Solid(color));
  canvas.Draw(layer, Affine{});
}

}  // namespace qm::art
