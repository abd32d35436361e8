#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/SoftwareBlit.h"

namespace qm {

// The ink of a white picture (text, shapes): its alpha, one byte a pixel.
class CoverageMask {
 public:
  CoverageMask() = default;
  // From ARGB8888 rows that lie `stride` words apart. Empty unless every pixel with any alpha is
  // white: only then does the alpha alone tell how it is drawn.
  static CoverageMask FromWhiteArgb(const uint32_t* argb, int width, int height, int stride);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return alpha_.empty(); }
  const uint8_t* alpha() const { return alpha_.data(); }

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> alpha_;
};

// A picture's own straight-alpha ARGB8888 pixels, row-major.
struct ArgbPixels {
  std::vector<uint32_t> argb;
  int width = 0, height = 0;
  bool empty() const { return argb.empty(); }
};

// A tint as the renderer's colour and alpha modulation takes it.
struct TintBytes {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

// v / 255 rounded down, for v up to 255 * 255.
constexpr uint32_t DivideBy255(uint32_t v) {
  return (v + 1 + (v >> 8)) >> 8;
}

// Blends the mask times the tint with its top-left corner on target pixel (x, y), touching only
// pixels inside `clip`, with the integer arithmetic of SDL's software blitter for a colour- and
// alpha-modulated blend: the target ends with the very bytes SDL_RenderCopy would leave there,
// several times sooner. A target without alpha (XRGB8888) gets the zero top byte SDL writes.
void BlendTintedCoverage(const SoftTarget& target, bool targetHasAlpha, const CoverageMask& mask,
                         int x, int y, TintBytes tint, PixelBox clip);
// The same for a picture of any colours.
void BlendTintedPicture(const SoftTarget& target, bool targetHasAlpha, const ArgbPixels& picture,
                        int x, int y, TintBytes tint, PixelBox clip);

}  // namespace qm
