#include "engine/render/CoverageBlit.h"

#include <algorithm>
#include <array>

namespace qm {

namespace {

// What a coverage value puts on the canvas: SDL multiplies the white by the tint and the alpha by
// the tint's alpha, then the colour by that alpha, each product divided by 255 and rounded down.
struct Ink {
  uint32_t r, g, b, a;
};

std::array<Ink, 256> InksOf(TintBytes tint) {
  std::array<Ink, 256> inks{};
  for (uint32_t c = 0; c < 256; ++c) {
    Ink ink{tint.r, tint.g, tint.b, tint.a == 255 ? c : DivideBy255(c * tint.a)};
    if (ink.a < 255) {
      ink.r = DivideBy255(ink.r * ink.a);
      ink.g = DivideBy255(ink.g * ink.a);
      ink.b = DivideBy255(ink.b * ink.a);
    }
    inks[c] = ink;
  }
  return inks;
}

template <bool kAlpha>
void BlendRows(const SoftTarget& target, const CoverageMask& mask, int x, int y,
               const std::array<Ink, 256>& inks, PixelBox box) {
  for (int row = box.top; row < box.bottom; ++row) {
    const uint8_t* coverage =
        mask.alpha() + size_t(row - y) * size_t(mask.width()) + size_t(box.left - x);
    uint32_t* at = target.pixels + size_t(row) * size_t(target.stride) + size_t(box.left);
    for (int column = box.left; column < box.right; ++column, ++coverage, ++at) {
      const Ink& ink = inks[*coverage];
      if (kAlpha && ink.a == 0) continue;  // leaves every byte as it was
      const uint32_t was = *at, keep = 255 - ink.a;
      const uint32_t r = ink.r + DivideBy255(keep * ((was >> 16) & 0xFF));
      const uint32_t g = ink.g + DivideBy255(keep * ((was >> 8) & 0xFF));
      const uint32_t b = ink.b + DivideBy255(keep * (was & 0xFF));
      uint32_t pixel = r << 16 | g << 8 | b;
      if (kAlpha) pixel |= (ink.a + DivideBy255(keep * (was >> 24))) << 24;
      *at = pixel;
    }
  }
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
  const PixelBox box{std::max({clip.left, x, 0}), std::max({clip.top, y, 0}),
                     std::min({clip.right, x + mask.width(), target.width}),
                     std::min({clip.bottom, y + mask.height(), target.height})};
  if (box.left >= box.right || box.top >= box.bottom) return;
  const std::array<Ink, 256> inks = InksOf(tint);
  if (targetHasAlpha) {
    BlendRows<true>(target, mask, x, y, inks, box);
  } else {
    BlendRows<false>(target, mask, x, y, inks, box);
  }
}

}  // namespace qm
