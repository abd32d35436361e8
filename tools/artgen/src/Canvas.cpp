/*
 * Software drawing on float pixels with premultiplied alpha. Fill and Rasterize turn a shape's
 * signed distance at each pixel centre into coverage, one into painted pixels and the other into a
 * Mask. FillMask and Draw place a mask or canvas through an affine transform by walking the
 * destination and sampling the source backwards. Painted pixels end in Blend, which lays them over
 * what is already there, so calls build up from back to front.
 */
#include "Canvas.h"

#include <cmath>

namespace qm::art {
namespace {

// Bilinear lookup with pixel centres at +0.5; `fetch(x, y)` is only called inside the grid.
template <class T, class Fetch>
T Bilinear(int w, int h, float u, float v, Fetch fetch) {
  // After the shift whole numbers fall on pixel centres: u = 0.5 returns pixel 0 unchanged, while
  // u = 0 mixes it half and half with the empty cell outside, so borders fade out softly.
  float fx = u - 0.5f, fy = v - 0.5f;
  if (fx < -1 || fy < -1 || fx > static_cast<float>(w) || fy > static_cast<float>(h)) return T{};
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  auto get = [&](int x, int y) { return (x < 0 || y < 0 || x >= w || y >= h) ? T{} : fetch(x, y); };
  T top = get(x0, y0) * (1 - tx) + get(x0 + 1, y0) * tx;
  T bottom = get(x0, y0 + 1) * (1 - tx) + get(x0 + 1, y0 + 1) * tx;
  return top * (1 - ty) + bottom * ty;
}

// Visits every destination pixel that the placed source covers with the source averaged over
// the pixel: several samples per pixel when the source is shrunk, so nothing aliases.
template <class T, class SampleFn, class WriteFn>
void ForEachMappedPixel(int dstW, int dstH, int srcW, int srcH, const Affine& srcToDst,
                        SampleFn sample, WriteFn write) {
  // This is the box around the placed source, so for a rotated one write also gets empty corner
  // pixels; both callers skip those.
  Rect area = srcToDst.Map({0, 0, static_cast<float>(srcW), static_cast<float>(srcH)})
                  .Intersected({0, 0, static_cast<float>(dstW), static_cast<float>(dstH)});
  if (area.IsEmpty()) return;
  Affine inverse = srcToDst.Inverse();
  // The distance in the source that one destination pixel covers, along the worse axis. Drawn at
  // half size it is 2, giving n = 2 and four samples; at full size n is 1. The 0.01 keeps a
  // rounding error just above 1 from costing four samples. Beyond a fourfold reduction n stays at
  // 4.
  float stretch = std::max(std::hypot(inverse.a, inverse.d), std::hypot(inverse.b, inverse.e));
  int n = std::clamp(static_cast<int>(std::ceil(stretch - 0.01f)), 1, 4);
  float weight = 1.0f / static_cast<float>(n * n);
  int y0 = static_cast<int>(std::floor(area.y0)), y1 = static_cast<int>(std::ceil(area.y1));
  int x0 = static_cast<int>(std::floor(area.x0)), x1 = static_cast<int>(std::ceil(area.x1));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      T sum{};
      for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
          Vec2 at = inverse.Apply({static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / n,
                                   static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / n});
          sum = sum + sample(at.x, at.y);
        }
      }
      write(x, y, sum * weight);
    }
  }
}

Vec2 PixelCenter(int x, int y) {
  return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
}

}  // namespace

Mask::Mask(int width, int height)
    : width_(width), height_(height), values_(static_cast<size_t>(width * height), 0.0f) {}

float Mask::Sample(float u, float v) const {
  return Bilinear<float>(width_, height_, u, v, [this](int x, int y) { return At(x, y); });
}

// Running sums make each pixel the difference of two entries, whatever the radius, and let the row
// be overwritten in place. The divisor stays 2 * radius + 1 at the borders, so the outside counts
// as zero. With radius 1, {0, 0, 3, 0, 0} becomes {0, 1, 1, 1, 0}.
void Mask::BoxBlurRows(int radius) {
  std::vector<float> prefix(static_cast<size_t>(width_ + 1));
  float norm = 1.0f / static_cast<float>(2 * radius + 1);
  for (int y = 0; y < height_; ++y) {
    float* row = &values_[static_cast<size_t>(Index(0, y))];
    prefix[0] = 0;
    for (int x = 0; x < width_; ++x) prefix[static_cast<size_t>(x + 1)] = prefix[x] + row[x];
    for (int x = 0; x < width_; ++x) {
      int hi = std::min(x + radius + 1, width_), lo = std::max(x - radius, 0);
      row[x] = (prefix[static_cast<size_t>(hi)] - prefix[static_cast<size_t>(lo)]) * norm;
    }
  }
}

void Mask::Transpose() {
  std::vector<float> flipped(values_.size());
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) flipped[static_cast<size_t>(x * height_ + y)] = At(x, y);
  }
  values_.swap(flipped);
  // Swapped only after the copy, since At and the loops above rely on the old size.
  std::swap(width_, height_);
}

// Columns are blurred by the row code on the transposed mask, and the second Transpose restores
// the layout. The box radius is at least 1, so even a radius of 0 softens the mask.
void Mask::Blur(float radius) {
  // Three box passes approximate a Gaussian whose deviation is close to the box radius.
  int box = std::max(1, static_cast<int>(std::lround(radius)));
  for (int pass = 0; pass < 3; ++pass) BoxBlurRows(box);
  Transpose();
  for (int pass = 0; pass < 3; ++pass) BoxBlurRows(box);
  Transpose();
}

void Mask::Dilate(int radius) {
  std::vector<float> grown(values_.size(), 0.0f);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      float best = 0;
      for (int dy = -radius; dy <= radius; ++dy) {
        int sy = y + dy;
        if (sy < 0 || sy >= height_) continue;
        for (int dx = -radius; dx <= radius; ++dx) {
          int sx = x + dx;
          // Keeps the neighbourhood round: radius 1 takes the pixel and its four direct
          // neighbours, not the diagonals. Results go to a second buffer, as growing in place
          // would spread already grown values.
          if (sx < 0 || sx >= width_ || dx * dx + dy * dy > radius * radius) continue;
          best = std::max(best, At(sx, sy));
        }
      }
      grown[static_cast<size_t>(Index(x, y))] = best;
    }
  }
  values_.swap(grown);
}

Rect Mask::InkBounds() const {
  Rect r = Rect::Empty();
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // The threshold ignores the faint tails of a blur. Adding x + 1 and y + 1 makes the box
      // enclose whole pixels; a mask without ink returns Rect::Empty().
      if (At(x, y) > 0.01f) {
        r = r.Including({static_cast<float>(x), static_cast<float>(y)})
                .Including({static_cast<float>(x + 1), static_cast<float>(y + 1)});
      }
    }
  }
  return r;
}

Mask Rasterize(const Shape& shape, int width, int height) {
  Mask mask(width, height);
  // The extra pixel makes room for the soft edge, which reaches half a pixel beyond the shape.
  Rect area = shape.bounds.Inflated(1).Intersected(
      {0, 0, static_cast<float>(width), static_cast<float>(height)});
  for (int y = std::max(0, static_cast<int>(area.y0)); y < std::ceil(area.y1); ++y) {
    for (int x = std::max(0, static_cast<int>(area.x0)); x < std::ceil(area.x1); ++x) {
      // Distances are negative inside: a centre on the edge gives 0.5, half a pixel inside gives 1
      // and half a pixel outside 0.
      mask.At(x, y) = Clamp01(0.5f - shape.distance(PixelCenter(x, y)));
    }
  }
  return mask;
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height)) {}

Premul Canvas::Sample(float u, float v) const {
  return Bilinear<Premul>(width_, height_, u, v, [this](int x, int y) { return At(x, y); });
}

// Source over destination for premultiplied colours: an alpha of 0.25 keeps 75% of the old pixel.
// The callers clip their loops to the canvas first.
void Canvas::Blend(int x, int y, Premul src) {
  Premul& dst = At(x, y);
  dst = src + dst * (1.0f - src.a);
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float opacity) {
  Rect area = shape.bounds.Inflated(1).Intersected(
      {0, 0, static_cast<float>(width_), static_cast<float>(height_)});
  for (int y = std::max(0, static_cast<int>(area.y0)); y < std::ceil(area.y1); ++y) {
    for (int x = std::max(0, static_cast<int>(area.x0)); x < std::ceil(area.x1); ++x) {
      Vec2 p = PixelCenter(x, y);
      float coverage = Clamp01(0.5f - shape.distance(p));
      // Scaling all four premultiplied channels together applies coverage and opacity without
      // shifting the hue. The paint is not evaluated where the shape has no coverage.
      if (coverage > 0) Blend(x, y, ToPremul(paint(p)) * (coverage * opacity));
    }
  }
}

// Blends rather than overwrites, so a translucent paint lets earlier drawing show through.
void Canvas::FillAll(const Paint& paint) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) Blend(x, y, ToPremul(paint(PixelCenter(x, y))));
  }
}

void Canvas::FillMask(const Mask& mask, const Affine& maskToCanvas, const Paint& paint,
                      float opacity) {
  ForEachMappedPixel<float>(
      width_, height_, mask.Width(), mask.Height(), maskToCanvas,
      [&](float u, float v) { return mask.Sample(u, v); },
      [&](int x, int y, float coverage) {
        // The paint is evaluated in canvas coordinates, so a gradient stays put when the mask is
        // moved or turned.
        if (coverage > 0) Blend(x, y, ToPremul(paint(PixelCenter(x, y))) * (coverage * opacity));
      });
}

// The source must be another canvas: drawing one onto itself would sample pixels that have already
// been blended.
void Canvas::Draw(const Canvas& src, const Affine& srcToCanvas, float opacity) {
  ForEachMappedPixel<Premul>(
      width_, height_, src.Width(), src.Height(), srcToCanvas,
      [&](float u, float v) { return src.Sample(u, v); },
      [&](int x, int y, Premul color) {
        if (color.a > 0) Blend(x, y, color * opacity);
      });
}

// Pixels and mask values are matched by position without scaling, so the mask must be at least as
// large as the canvas.
void Canvas::ClipTo(const Mask& mask) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) At(x, y) = At(x, y) * mask.At(x, y);
  }
}

Mask Canvas::Alpha() const {
  Mask mask(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) mask.At(x, y) = At(x, y).a;
  }
  return mask;
}

}  // namespace qm::art
