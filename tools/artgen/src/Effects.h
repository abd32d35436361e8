#pragma once

#include "Canvas.h"

namespace qm::art {

// A soft shadow of `shape`, shifted by `offset` and blurred by `blur` pixels, under what follows.
void DropShadow(Canvas& canvas, const Shape& shape, Vec2 offset, float blur, Color color);
// Composites `layer` (canvas-sized) over the canvas with a soft shadow of its alpha beneath.
void DrawWithShadow(Canvas& canvas, const Canvas& layer, Vec2 offset, float blur, Color color);
// Paints `mask` (canvas-sized) blurred by `blur` pixels: glows and soft light.
void SoftFill(Canvas& canvas, Mask mask, Vec2 offset, float blur, const Paint& paint);

}  // namespace qm::art
