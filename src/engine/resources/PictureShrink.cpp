/*
 * Shrinks a picture by averaging whole blocks of source pixels, reading the pixels directly and
 * keeping no state between calls.
 */
#include "engine/resources/PictureShrink.h"

#include <algorithm>

namespace qm {

std::vector<uint32_t> AreaAverage(const Picture& picture, int w, int h, PixelOrder order) {
  const int sw = picture.width(), sh = picture.height();
  const auto& src = picture.pixels();
  std::vector<uint32_t> out(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    // Shrinking 5 rows to 2 gives blocks of rows 0-1 and 2-4, since y1 is exclusive. The max keeps
    // a block at least one row high.
    const int y0 = y * sh / h, y1 = std::max(y0 + 1, (y + 1) * sh / h);
    for (int x = 0; x < w; ++x) {
      const int x0 = x * sw / w, x1 = std::max(x0 + 1, (x + 1) * sw / w);
      uint64_t r = 0, g = 0, b = 0, a = 0;
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          const uint32_t p = src[static_cast<size_t>(sy) * sw + sx];
          const uint32_t alpha = p & 0xFF;
          // Opaque red 255 beside a clear pixel stays 255 here, because the sum is later divided
          // by total alpha; a plain mean would give 128.
          r += (p >> 24) * alpha;
          g += (p >> 16 & 0xFF) * alpha;
          b += (p >> 8 & 0xFF) * alpha;
          a += alpha;
        }
      }
      const uint64_t count = static_cast<uint64_t>(y1 - y0) * (x1 - x0);
      const auto outA = static_cast<uint32_t>((a + count / 2) / count);
      uint32_t outR = 0, outG = 0, outB = 0;
      // A fully clear block has no weight to divide by, so its colour stays zero.
      if (a > 0) {
        outR = static_cast<uint32_t>((r + a / 2) / a);
        outG = static_cast<uint32_t>((g + a / 2) / a);
        outB = static_cast<uint32_t>((b + a / 2) / a);
      }
      out[static_cast<size_t>(y) * w + x] = order == PixelOrder::Rgba
                                                ? outR << 24 | outG << 16 | outB << 8 | outA
                                                : outA << 24 | outR << 16 | outG << 8 | outB;
    }
  }
  return out;
}

}  // namespace qm
