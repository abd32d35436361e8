#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Geometry.h"

namespace qm {

// Premultiplied ARGB8888 pixels ready to be drawn in software. One extra column and row repeat
// the last ones, so a bilinear sample at the far edges never reads outside the image.
class SoftImage {
 public:
  SoftImage() = default;
  // From straight-alpha ARGB8888 rows that lie `stride` words apart.
  static SoftImage FromArgb(const uint32_t* argb, int width, int height, int stride);
  // From 0xRRGGBBAA words, row-major (a Picture's pixels).
  static SoftImage FromRgba(const std::vector<uint32_t>& rgba, int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return width_ + 1; }
  bool empty() const { return pixels_.empty(); }
  const uint32_t* pixels() const { return pixels_.data(); }

 private:
  template <class ToArgb>
  static SoftImage Build(int width, int height, ToArgb toArgb);

  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
};

// A 32-bit ARGB8888 surface to draw into.
struct SoftTarget {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int stride = 0;  // words per row
};

// Target pixels [left, right) x [top, bottom).
struct PixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Draws `image` stretched over the rectangle of `size` centred on the origin of `world`, blended
// over the target: bilinear samples multiplied by `tint` (its alpha included), edges smoothed by
// how much of each pixel the rectangle covers. Only pixels inside `clip` are touched.
void BlitTransformed(const SoftTarget& target, const SoftImage& image, const Affine& world,
                     Vec2 size, Color tint, PixelBox clip);

}  // namespace qm
