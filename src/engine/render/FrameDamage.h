#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/SoftwareBlit.h"

namespace qm {

// One draw of a frame as far as drawing it again goes: a hash of everything that decides its
// pixels, the pixels it may touch, and whether it gives the same pixels inside a clip as it does
// drawn whole (true for unscaled copies, fills and software blits; a stretched copy samples
// differently once its edge is cut).
struct DrawFootprint {
  uint64_t hash = 0;
  PixelBox bounds;
  bool clipExact = true;
};

bool IsEmpty(const PixelBox& box);
int64_t AreaOf(const PixelBox& box);
PixelBox UnionOf(const PixelBox& a, const PixelBox& b);
PixelBox IntersectionOf(const PixelBox& a, const PixelBox& b);

// The boxes to draw again so that a canvas showing the frame drawn from `before` shows the one
// drawn from `after`. Every pixel outside them is touched by the same draws in the same order in
// both frames, so it is already right; every draw of `after` that is not clip-exact and meets a
// box lies wholly inside that box. At most `maxBoxes` boxes, which may overlap.
std::vector<PixelBox> DamageBetween(const std::vector<DrawFootprint>& before,
                                    const std::vector<DrawFootprint>& after, size_t maxBoxes = 8);

}  // namespace qm
