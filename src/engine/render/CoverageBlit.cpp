#include "engine/render/CoverageBlit.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace qm {

namespace {

// Channels widened to 16 bits in the compiler's portable vectors (SSE2 on x86, NEON on ARM), two
// pixels at a time. Lanes follow the bytes of an ARGB8888 word in memory: blue, green, red, alpha.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "channel lanes assume little-endian");
using Lanes = uint16_t __attribute__((vector_size(8)));  // one pixel
using Pair = uint16_t __attribute__((vector_size(16)));  // two pixels
using PairBytes = uint8_t __attribute__((vector_size(8)));

// v / 255 rounded down in every lane, for v up to 255 * 255.
inline __attribute__((always_inline)) Pair DivideLanesBy255(Pair v) {
  return (v + 1 + (v >> 8)) >> 8;
}

// What a coverage value puts on the canvas: SDL multiplies the white by the tint and the alpha by
// the tint's alpha, then the colour by that alpha, each product divided by 255 and rounded down;
// the canvas keeps 255 - alpha of its own.
struct Ink {
  Lanes colour;  // premultiplied blue, green, red and the alpha
  Lanes keep;    // 255 - alpha in every lane
};

std::array<Ink, 256> InksOf(TintBytes tint) {
  std::array<Ink, 256> inks{};
  for (uint32_t c = 0; c < 256; ++c) {
    uint32_t r = tint.r, g = tint.g, b = tint.b;
    const uint32_t a = tint.a == 255 ? c : DivideBy255(c * tint.a);
    if (a < 255) r = DivideBy255(r * a), g = DivideBy255(g * a), b = DivideBy255(b * a);
    const auto keep = uint16_t(255 - a);
    inks[c] = {Lanes{uint16_t(b), uint16_t(g), uint16_t(r), uint16_t(a)},
               Lanes{keep, keep, keep, keep}};
  }
  return inks;
}

// Two canvas pixels after the inks of two coverage values: ink + (keep x canvas) / 255 in every
// lane, the alpha lanes cleared for a canvas without alpha.
template <bool kAlpha>
inline __attribute__((always_inline)) void BlendPair(uint32_t* at, const Ink& first,
                                                     const Ink& second) {
  PairBytes bytes;
  std::memcpy(&bytes, at, sizeof bytes);
  const Pair was = __builtin_convertvector(bytes, Pair);
  const Pair keep = __builtin_shufflevector(first.keep, second.keep, 0, 1, 2, 3, 4, 5, 6, 7);
  const Pair ink = __builtin_shufflevector(first.colour, second.colour, 0, 1, 2, 3, 4, 5, 6, 7);
  Pair pixels = ink + DivideLanesBy255(was * keep);
  if (!kAlpha) pixels &= Pair{0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0};
  bytes = __builtin_convertvector(pixels, PairBytes);
  std::memcpy(at, &bytes, sizeof bytes);
}

template <bool kAlpha>
void BlendRows(const SoftTarget& target, const CoverageMask& mask, int x, int y,
               const std::array<Ink, 256>& inks, PixelBox box) {
  const int width = box.right - box.left;
  for (int row = box.top; row < box.bottom; ++row) {
    const uint8_t* coverage =
        mask.alpha() + size_t(row - y) * size_t(mask.width()) + size_t(box.left - x);
    uint32_t* at = target.pixels + size_t(row) * size_t(target.stride) + size_t(box.left);
    int i = 0;
    for (; i + 2 <= width; i += 2) {
      // Clear ink leaves a canvas with alpha as it was, to the byte.
      if (kAlpha && (coverage[i] | coverage[i + 1]) == 0) continue;
      BlendPair<kAlpha>(at + i, inks[coverage[i]], inks[coverage[i + 1]]);
    }
    if (i < width) {
      uint32_t pair[2] = {at[i], 0};
      BlendPair<kAlpha>(pair, inks[coverage[i]], inks[0]);
      at[i] = pair[0];
    }
  }
}

// Two canvas pixels after two picture pixels: each channel times the tint, the colour times the
// alpha (straight to premultiplied), then blended as above. A product with 255 divided by 255 is
// the value itself, so untinted channels and opaque pixels need no case of their own.
template <bool kAlpha>
inline __attribute__((always_inline)) void BlendPicturePair(uint32_t* at, uint64_t source,
                                                            Pair tint) {
  PairBytes bytes;
  std::memcpy(&bytes, &source, sizeof bytes);
  const Pair tinted = DivideLanesBy255(__builtin_convertvector(bytes, Pair) * tint);
  const Pair alpha = __builtin_shufflevector(tinted, tinted, 3, 3, 3, 3, 7, 7, 7, 7);
  const Pair byAlpha = __builtin_shufflevector(alpha, Pair{255, 255, 255, 255, 255, 255, 255, 255},
                                               0, 1, 2, 11, 4, 5, 6, 15);
  const Pair ink = DivideLanesBy255(tinted * byAlpha);
  std::memcpy(&bytes, at, sizeof bytes);
  Pair pixels = ink + DivideLanesBy255(__builtin_convertvector(bytes, Pair) * (255 - alpha));
  if (!kAlpha) pixels &= Pair{0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0};
  bytes = __builtin_convertvector(pixels, PairBytes);
  std::memcpy(at, &bytes, sizeof bytes);
}

template <bool kAlpha>
void BlendPictureRows(const SoftTarget& target, const ArgbPixels& picture, int x, int y,
                      TintBytes tint, PixelBox box) {
  const Pair lanes{tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a};
  const int width = box.right - box.left;
  for (int row = box.top; row < box.bottom; ++row) {
    const uint32_t* source =
        picture.argb.data() + size_t(row - y) * size_t(picture.width) + size_t(box.left - x);
    uint32_t* at = target.pixels + size_t(row) * size_t(target.stride) + size_t(box.left);
    int i = 0;
    for (; i + 2 <= width; i += 2) {
      uint64_t two;
      std::memcpy(&two, source + i, sizeof two);
      // Clear pixels leave a canvas with alpha as it was, to the byte.
      if (kAlpha && (two & 0xFF000000FF000000ull) == 0) continue;
      BlendPicturePair<kAlpha>(at + i, two, lanes);
    }
    if (i < width) {
      uint32_t pair[2] = {at[i], 0};
      BlendPicturePair<kAlpha>(pair, source[i], lanes);
      at[i] = pair[0];
    }
  }
}

// The part of the target that a w x h image with its corner at (x, y) covers inside `clip`.
PixelBox Covered(const SoftTarget& target, int x, int y, int w, int h, PixelBox clip) {
  return {std::max({clip.left, x, 0}), std::max({clip.top, y, 0}),
          std::min({clip.right, x + w, target.width}),
          std::min({clip.bottom, y + h, target.height})};
}

}  // namespace

CoverageMask CoverageMask::FromWhiteArgb(const uint32_t* argb, int width, int height, int stride) {
  CoverageMask mask;
  if (width <= 0 || height <= 0) return mask;
  std::vector<uint8_t> alpha(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = argb[size_t(y) * size_t(stride) + size_t(x)];
      if (pixel >> 24 != 0 && (pixel & 0xFFFFFF) != 0xFFFFFF) return mask;
      alpha[size_t(y) * size_t(width) + size_t(x)] = uint8_t(pixel >> 24);
    }
  }
  mask.width_ = width;
  mask.height_ = height;
  mask.alpha_ = std::move(alpha);
  return mask;
}

void BlendTintedCoverage(const SoftTarget& target, bool targetHasAlpha, const CoverageMask& mask,
                         int x, int y, TintBytes tint, PixelBox clip) {
  if (mask.empty()) return;
  const PixelBox box = Covered(target, x, y, mask.width(), mask.height(), clip);
  if (box.left >= box.right || box.top >= box.bottom) return;
  const std::array<Ink, 256> inks = InksOf(tint);
  if (targetHasAlpha) {
    BlendRows<true>(target, mask, x, y, inks, box);
  } else {
    BlendRows<false>(target, mask, x, y, inks, box);
  }
}

void BlendTintedPicture(const SoftTarget& target, bool targetHasAlpha, const ArgbPixels& picture,
                        int x, int y, TintBytes tint, PixelBox clip) {
  if (picture.empty()) return;
  const PixelBox box = Covered(target, x, y, picture.width, picture.height, clip);
  if (box.left >= box.right || box.top >= box.bottom) return;
  if (targetHasAlpha) {
    BlendPictureRows<true>(target, picture, x, y, tint, box);
  } else {
    BlendPictureRows<false>(target, picture, x, y, tint, box);
  }
}

}  // namespace qm
