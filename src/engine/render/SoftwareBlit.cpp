#include "engine/render/SoftwareBlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace qm {

namespace {

constexpr float kFixed = 65536.f;  // texel coordinates are 16.16 fixed point in the inner loop

// The per-pixel helpers must melt into the span loops; a call per pixel costs more than the work.
#define QM_PIXEL inline __attribute__((always_inline))

// Channels widened to 16 bits, so that products of a channel and a weight of up to 256 fit, in the
// compiler's portable vectors (SSE2 on x86, NEON on ARM). Lanes follow the bytes of an ARGB8888
// word in memory: blue, green, red, alpha.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "channel lanes assume little-endian");
using Pixel = uint16_t __attribute__((vector_size(8)));  // one pixel
using Pair = uint16_t __attribute__((vector_size(16)));  // two neighbouring pixels
using PixelBytes = uint8_t __attribute__((vector_size(4)));
using PairBytes = uint8_t __attribute__((vector_size(8)));

QM_PIXEL Pixel Widen(uint32_t word) {
  PixelBytes bytes;
  std::memcpy(&bytes, &word, sizeof bytes);
  return __builtin_convertvector(bytes, Pixel);
}

QM_PIXEL Pair Widen(uint64_t words) {
  PairBytes bytes;
  std::memcpy(&bytes, &words, sizeof bytes);
  return __builtin_convertvector(bytes, Pair);
}

QM_PIXEL void Store(uint32_t* at, Pixel pixel) {
  PixelBytes bytes = __builtin_convertvector(pixel, PixelBytes);
  std::memcpy(at, &bytes, sizeof bytes);
}

uint32_t Div255(uint32_t v) {
  return (v + 128 + ((v + 128) >> 8)) >> 8;
}

uint32_t Premultiply(uint32_t argb) {
  uint32_t a = argb >> 24;
  auto channel = [&](int shift) { return Div255(((argb >> shift) & 0xFF) * a) << shift; };
  return a << 24 | channel(16) | channel(8) | channel(0);
}

// Premultiplied source over the target pixel.
QM_PIXEL void BlendInto(uint32_t* dst, Pixel src) {
  Pixel keep = 256 - __builtin_shufflevector(src, src, 3, 3, 3, 3);
  Store(dst, src + ((Widen(*dst) * keep) >> 8));
}

// Per-channel factors in 0..256 for a premultiplied colour: the tint's colour times its alpha.
struct Factors {
  Pixel lanes;

  static Factors Of(Color tint) {
    auto unit = [](float v) { return uint16_t(std::lround(std::clamp(v, 0.f, 1.f) * 256)); };
    uint16_t a = unit(tint.a);
    auto times = [a](uint16_t v) { return uint16_t(v * a >> 8); };
    return {Pixel{times(unit(tint.b)), times(unit(tint.g)), times(unit(tint.r)), a}};
  }
  uint16_t alpha() const { return lanes[3]; }
  // k in 0..256; whole coverage is kept as it is, since 256 x 256 does not fit a lane.
  Factors Times(uint16_t k) const { return k == 256 ? *this : Factors{(lanes * k) >> 8}; }
  bool grey() const { return lanes[0] == lanes[3] && lanes[1] == lanes[3] && lanes[2] == lanes[3]; }
};

// How a sample is coloured before blending: as it is, faded as a whole, or tinted per channel.
// `unchanged` tells that an opaque texel stays opaque and keeps its colour.
struct AsIs {
  static constexpr bool unchanged = true;
  QM_PIXEL Pixel operator()(Pixel c) const { return c; }
};
struct Faded {
  static constexpr bool unchanged = false;
  uint16_t k;
  QM_PIXEL Pixel operator()(Pixel c) const { return (c * k) >> 8; }
};
struct Tinted {
  static constexpr bool unchanged = false;
  Factors f;
  QM_PIXEL Pixel operator()(Pixel c) const { return (c * f.lanes) >> 8; }
};

// Draws bilinear samples at 16.16 texel coordinates (texel centres at whole numbers).
struct Sampler {
  const uint32_t* pixels;
  int stride;
  int32_t maxS, maxT;

  bool Holds(int64_t s, int64_t t) const { return s >= 0 && s <= maxS && t >= 0 && t <= maxT; }

  template <class Shade>
  QM_PIXEL void DrawClamped(uint32_t* at, int32_t s, int32_t t, Shade shade) const {
    Draw(at, std::clamp(s, 0, maxS), std::clamp(t, 0, maxT), shade);
  }
  // For coordinates already within [0, maxS] x [0, maxT].
  template <class Shade>
  QM_PIXEL void Draw(uint32_t* at, int32_t s, int32_t t, Shade shade) const {
    const uint32_t* p = pixels + (t >> 16) * stride + (s >> 16);
    uint64_t top, bottom;  // the two texels left and right, in the row above and below
    std::memcpy(&top, p, sizeof top);
    std::memcpy(&bottom, p + stride, sizeof bottom);
    if (top == bottom && uint32_t(top) == uint32_t(top >> 32)) {  // flat: nothing to filter
      auto texel = uint32_t(top);
      if (texel == 0) return;
      if (Shade::unchanged && texel >> 24 == 255) {
        *at = texel;
      } else {
        BlendInto(at, shade(Widen(texel)));
      }
      return;
    }
    uint16_t fx = (uint32_t(s) >> 8) & 0xFF, fy = (uint32_t(t) >> 8) & 0xFF;
    // Down first (both columns at once), then across.
    Pair column = (Widen(top) * uint16_t(256 - fy) + Widen(bottom) * fy) >> 8;
    auto left = uint16_t(256 - fx);
    Pair across = column * Pair{left, left, left, left, fx, fx, fx, fx};
    Pair sum = (across + __builtin_shufflevector(across, across, 4, 5, 6, 7, 0, 1, 2, 3)) >> 8;
    BlendInto(at, shade(__builtin_shufflevector(sum, sum, 0, 1, 2, 3)));
  }
};

QM_PIXEL int32_t ToFixed(float v) {
  constexpr float kLimit = 1 << 30;
  return int32_t(std::clamp(v * kFixed, -kLimit, kLimit));
}

// An open range of columns.
struct Range {
  float lo, hi;
  Range Intersect(Range o) const { return {std::max(lo, o.lo), std::min(hi, o.hi)}; }
};

// A local coordinate along a target row: base + x * step at column x.
struct Axis {
  float step, perStep;  // perStep is 1 / step, or 0 when the coordinate is the same all along

  explicit Axis(float step_) : step(step_), perStep(std::fabs(step_) < 1e-9f ? 0 : 1 / step_) {}

  // The columns where |base + x * step| < limit.
  Range Within(float base, float limit) const {
    constexpr float kAll = std::numeric_limits<float>::infinity();
    if (!(limit > 0)) return {0, 0};
    if (perStep == 0) return std::fabs(base) < limit ? Range{-kAll, kAll} : Range{0, 0};
    float a = (-limit - base) * perStep, b = (limit - base) * perStep;
    return {std::min(a, b), std::max(a, b)};
  }
};

// Whole columns [first, end) inside the range and inside [left, right), left >= 0.
void Columns(Range r, int left, int right, int& first, int& end) {
  float lo = std::max(r.lo, float(left)), hi = std::min(r.hi, float(right - 1));
  first = end = left;
  if (!(lo <= hi)) return;
  first = int(lo) + (float(int(lo)) < lo);  // both are non-negative: truncation is floor
  end = std::max(first, int(hi) + 1);
}

// The drawn rectangle seen from the target: local coordinates (origin at its centre) as linear
// functions of the target pixel, and where they fall in the image.
class Mapping {
 public:
  Mapping(const Affine& world, Vec2 size, const SoftImage& image)
      : inverse_(world.Inverse()),
        alongX_(inverse_.a),
        alongY_(inverse_.b),
        halfX_(size.x / 2),
        halfY_(size.y / 2),
        texelsX_(image.width() / size.x),
        texelsY_(image.height() / size.y),
        sampler_{image.pixels(), image.stride(), (image.width() - 1) << 16,
                 (image.height() - 1) << 16} {
    // Local units per target pixel across each pair of edges, so coverage is measured in pixels.
    pixelX_ = std::hypot(inverse_.a, inverse_.c);
    pixelY_ = std::hypot(inverse_.b, inverse_.d);
    // Wholly covered pixels whose samples stay inside the image, with room for the rounding of
    // the fixed-point steps, are drawn without coverage or clamping.
    constexpr float kSampleMargin = 0.5f + 1.f / 64;  // texels
    fullX_ = std::min(halfX_ - pixelX_ / 2, halfX_ - kSampleMargin / texelsX_);
    fullY_ = std::min(halfY_ - pixelY_ / 2, halfY_ - kSampleMargin / texelsY_);
  }

  void DrawRow(uint32_t* row, float y, int left, int right, Factors factors) const {
    float lx = inverse_.a * 0.5f + inverse_.c * y + inverse_.tx;  // at the centre of column 0
    float ly = inverse_.b * 0.5f + inverse_.d * y + inverse_.ty;
    // Pixels the rectangle touches, and those it covers whole (half a pixel inside every edge).
    Range touched = alongX_.Within(lx, halfX_ + pixelX_ / 2)
                        .Intersect(alongY_.Within(ly, halfY_ + pixelY_ / 2));
    Range covered = alongX_.Within(lx, fullX_).Intersect(alongY_.Within(ly, fullY_));
    int begin, end, fullBegin, fullEnd;
    Columns(touched, left, right, begin, end);
    Columns(covered, begin, end, fullBegin, fullEnd);
    if (fullBegin >= fullEnd) fullBegin = fullEnd = end;
    DrawEdge(row, begin, fullBegin, lx, ly, factors);
    if (factors.grey() && factors.alpha() == 256) {
      DrawCovered(row, fullBegin, fullEnd, lx, ly, AsIs{});
    } else if (factors.grey()) {
      DrawCovered(row, fullBegin, fullEnd, lx, ly, Faded{factors.alpha()});
    } else {
      DrawCovered(row, fullBegin, fullEnd, lx, ly, Tinted{factors});
    }
    DrawEdge(row, fullEnd, end, lx, ly, factors);
  }

 private:
  int32_t S(float lx) const { return ToFixed(lx * texelsX_ + (halfX_ * texelsX_ - 0.5f)); }
  int32_t T(float ly) const { return ToFixed(ly * texelsY_ + (halfY_ * texelsY_ - 0.5f)); }

  // Pixels wholly inside: one fixed-point step per column.
  template <class Shade>
  void DrawCovered(uint32_t* row, int begin, int end, float lx0, float ly0, Shade shade) const {
    if (begin >= end) return;
    const Sampler sample = sampler_;  // a local copy, which the pixel stores cannot alias
    int32_t s = S(lx0 + begin * inverse_.a), t = T(ly0 + begin * inverse_.b);
    const int32_t ds = ToFixed(inverse_.a * texelsX_), dt = ToFixed(inverse_.b * texelsY_);
    // The steps are exact, so when both ends sample inside the image every pixel between does.
    // Rounding at extreme shrinking can break that; those spans take the careful way.
    int64_t last = end - begin - 1;
    if (!sample.Holds(s, t) || !sample.Holds(s + last * ds, t + last * dt)) {
      for (int x = begin; x < end; ++x)
        sample.DrawClamped(row + x, S(lx0 + x * inverse_.a), T(ly0 + x * inverse_.b), shade);
      return;
    }
    for (uint32_t *at = row + begin, *stop = row + end; at != stop; ++at, s += ds, t += dt)
      sample.Draw(at, s, t, shade);
  }

  // Pixels the edges cross: weighted by the share of the pixel that lies inside.
  void DrawEdge(uint32_t* row, int begin, int end, float lx0, float ly0, Factors factors) const {
    float perX = 1 / pixelX_, perY = 1 / pixelY_;
    bool grey = factors.grey();
    for (int x = begin; x < end; ++x) {
      float lx = lx0 + x * inverse_.a, ly = ly0 + x * inverse_.b;
      float across = std::clamp((halfX_ - std::fabs(lx)) * perX + 0.5f, 0.f, 1.f);
      float down = std::clamp((halfY_ - std::fabs(ly)) * perY + 0.5f, 0.f, 1.f);
      auto coverage = uint16_t(across * down * 256 + 0.5f);
      if (coverage == 0) continue;
      Factors share = factors.Times(coverage);
      if (grey) {
        sampler_.DrawClamped(row + x, S(lx), T(ly), Faded{share.alpha()});
      } else {
        sampler_.DrawClamped(row + x, S(lx), T(ly), Tinted{share});
      }
    }
  }

  Affine inverse_;
  Axis alongX_, alongY_;  // how the local coordinates change from column to column
  float halfX_, halfY_;
  float texelsX_, texelsY_;  // image texels per local unit
  float pixelX_ = 0, pixelY_ = 0;
  float fullX_ = 0, fullY_ = 0;  // half extents of the pixels drawn without coverage
  Sampler sampler_;
};

}  // namespace

template <class ToArgb>
SoftImage SoftImage::Build(int width, int height, ToArgb toArgb) {
  SoftImage image;
  if (width <= 0 || height <= 0) return image;
  image.width_ = width;
  image.height_ = height;
  const int stride = width + 1;
  image.pixels_.resize(size_t(stride) * (height + 1));
  for (int y = 0; y < height; ++y) {
    uint32_t* row = &image.pixels_[size_t(y) * stride];
    for (int x = 0; x < width; ++x) row[x] = Premultiply(toArgb(x, y));
    row[width] = row[width - 1];
  }
  std::copy_n(&image.pixels_[size_t(height - 1) * stride], stride,
              &image.pixels_[size_t(height) * stride]);
  return image;
}

SoftImage SoftImage::FromArgb(const uint32_t* argb, int width, int height, int stride) {
  return Build(width, height, [&](int x, int y) { return argb[size_t(y) * stride + x]; });
}

SoftImage SoftImage::FromRgba(const std::vector<uint32_t>& rgba, int width, int height) {
  if (rgba.size() != size_t(std::max(width, 0)) * size_t(std::max(height, 0))) return {};
  return Build(width, height, [&](int x, int y) {
    uint32_t p = rgba[size_t(y) * width + x];
    return p >> 8 | p << 24;
  });
}

void BlitTransformed(const SoftTarget& target, const SoftImage& image, const Affine& world,
                     Vec2 size, Color tint, PixelBox clip) {
  float det = world.a * world.d - world.b * world.c;
  if (image.empty() || !(size.x > 0 && size.y > 0) || !(std::fabs(det) > 1e-9f)) return;
  clip.left = std::max(clip.left, 0), clip.top = std::max(clip.top, 0);
  clip.right = std::min(clip.right, target.width),
  clip.bottom = std::min(clip.bottom, target.height);
  if (clip.left >= clip.right || clip.top >= clip.bottom) return;
  Factors factors = Factors::Of(tint);
  if (factors.alpha() == 0) return;

  Vec2 h = size * 0.5f;
  float top = world.ty, bottom = world.ty;
  for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) {
    float y = world.Apply(corner).y;
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
  if (!std::isfinite(top) || !std::isfinite(bottom)) return;
  int firstRow = int(std::clamp(std::floor(top) - 1, float(clip.top), float(clip.bottom)));
  int endRow = int(std::clamp(std::ceil(bottom) + 1, float(clip.top), float(clip.bottom)));

  Mapping mapping(world, size, image);
  for (int y = firstRow; y < endRow; ++y)
    mapping.DrawRow(target.pixels + size_t(y) * target.stride, y + 0.5f, clip.left, clip.right,
                    factors);
}

}  // namespace qm
