// Tinted text, shapes and pictures blended by our own loops must leave the bytes SDL's software
// renderer leaves, whatever the tint, the place, the clip and the canvas format.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/render/CoverageBlit.h"

namespace qm {
// Named, so that a unity build of the suite keeps these helpers apart from other files'.
namespace coverage_blit_test {
namespace {

// The size of the source images; the canvases are larger, 160 by 120, so a source can lie inside
// or hang over an edge.
constexpr int kW = 40, kH = 30;

// White ink whose alpha runs through every value, with clear pixels (of no colour, as the margins
// of rendered text are) and solid ones.
std::vector<uint32_t> Ink() {
  std::vector<uint32_t> argb(kW * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Rows 0 to 2 are clear and rows 27 to 29 solid. Between them alpha follows the position: x
      // 10, y 5 gives 70 + 65 = 135.
      uint32_t a = y < 3 ? 0 : y > kH - 4 ? 255 : uint32_t(x * 7 + y * 13) % 256;
      argb[y * kW + x] = a == 0 ? 0 : a << 24 | 0xFFFFFF;
    }
  return argb;
}

// A picture of every colour and alpha, clear and solid ones among them.
std::vector<uint32_t> Picture() {
  std::vector<uint32_t> argb(kW * kH);
  uint32_t state = 777;
  for (uint32_t& pixel : argb) {
    // Unsigned arithmetic wraps, so the fixed start value gives the same sequence on every run and
    // platform.
    state = state * 1103515245u + 12345u;
    // The low bits of such a generator repeat quickly, so higher ones are mixed into them.
    pixel = state ^ (state >> 11);
    // About a fifth of the pixels become clear but keep their colour, unlike the clear ink, and
    // another fifth become solid.
    if ((state >> 20) % 5 == 0) pixel &= 0x00FFFFFF;
    if ((state >> 20) % 5 == 1) pixel |= 0xFF000000;
  }
  return argb;
}

// A canvas of varied bytes, the top one included.
SDL_Surface* Canvas(Uint32 format) {
  // Each call yields the same bytes, so two canvases of one format start out equal. The caller
  // frees the surface.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 160, 120, 32, format);
  auto* pixels = static_cast<uint32_t*>(surface->pixels);
  uint32_t state = 12345;
  // The pixels are filled as one run, which relies on rows of 160 * 4 = 640 bytes with no padding
  // between them.
  for (int i = 0; i < surface->w * surface->h; ++i) {
    state = state * 1103515245u + 12345u;
    pixels[i] = state ^ (state >> 13);
  }
  return surface;
}

struct BlitCase {
  Uint32 format;
  TintBytes tint;
  float x, y;
  bool clipped;
};

// Draws each source twice on equal canvases, once through SDL's software renderer and once through
// our loops, then compares every pixel. Each case runs with the white ink as a mask and with the
// coloured picture.
TEST(CoverageBlitTest, LeavesTheBytesSdlLeaves) {
  const std::vector<uint32_t> ink = Ink();
  const CoverageMask mask = CoverageMask::FromWhiteArgb(ink.data(), kW, kH, kW);
  ASSERT_FALSE(mask.empty());
  const ArgbPixels picture{Picture(), kW, kH};
  const BlitCase cases[] = {
      {SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 128}, 10, 20, false},
      {SDL_PIXELFORMAT_ARGB8888, {200, 100, 50, 255}, 10.7f, 20.3f, false},
      {SDL_PIXELFORMAT_ARGB8888, {17, 230, 99, 77}, -12.6f, -4.4f, false},
      {SDL_PIXELFORMAT_ARGB8888, {0, 0, 0, 1}, 140.5f, 100.5f, false},
      {SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 254}, 30, 40, true},
      {SDL_PIXELFORMAT_ARGB8888, {90, 200, 255, 200}, 55.2f, 47.9f, true},
      {SDL_PIXELFORMAT_RGB888, {255, 255, 255, 128}, 10, 20, false},
      {SDL_PIXELFORMAT_RGB888, {17, 230, 99, 77}, -0.4f, 3.6f, true},
      {SDL_PIXELFORMAT_RGB888, {200, 100, 50, 255}, 130.5f, 95.25f, false},
  };
  // Covers x 35 to 72 and y 45 to 66, ends excluded. Ink at 30,40 is cut on the left, top and
  // bottom, at 55,47 on the right and bottom, and the one near 0,3 misses it entirely, so nothing
  // may change there.
  const SDL_Rect clip{35, 45, 37, 21};
  for (const BlitCase& c : cases)
    for (bool ofPicture : {false, true}) {
      const std::vector<uint32_t>& source = ofPicture ? picture.argb : ink;
      const std::string name = std::string(ofPicture ? "picture " : "ink ") +
                               SDL_GetPixelFormatName(c.format) + " at " + std::to_string(c.x) +
                               "," + std::to_string(c.y);
      SDL_Surface* bySdl = Canvas(c.format);
      SDL_Surface* byUs = Canvas(c.format);
      SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl);
      SDL_Texture* texture =
          SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kW, kH);
      ASSERT_TRUE(renderer && texture) << SDL_GetError();
      SDL_UpdateTexture(texture, nullptr, source.data(), kW * 4);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
      SDL_SetTextureAlphaMod(texture, c.tint.a);
      SDL_RenderSetClipRect(renderer, c.clipped ? &clip : nullptr);
      const SDL_FRect at{c.x, c.y, float(kW), float(kH)};
      SDL_RenderCopyF(renderer, texture, nullptr, &at);
      // SDL queues its draws, so the surface holds the result only after this flush.
      SDL_RenderFlush(renderer);

      // The stride is counted in pixels, while SDL's pitch is in bytes, hence the division by 4.
      const SoftTarget target{static_cast<uint32_t*>(byUs->pixels), byUs->w, byUs->h,
                              byUs->pitch / 4};
      const PixelBox box = c.clipped ? PixelBox{clip.x, clip.y, clip.x + clip.w, clip.y + clip.h}
                                     : PixelBox{0, 0, byUs->w, byUs->h};
      // RGB888 leaves its top byte unused, yet the comparison includes that byte, and the canvas
      // starts with varied values in it.
      const bool withAlpha = c.format == SDL_PIXELFORMAT_ARGB8888;
      if (ofPicture) {
        // The cast cuts towards zero, so 10.7 becomes 10 and -12.6 becomes -12, not -13; rounding
        // down would shift pictures that hang over the left or top edge.
        BlendTintedPicture(target, withAlpha, picture, int(c.x), int(c.y), c.tint, box);
      } else {
        BlendTintedCoverage(target, withAlpha, mask, int(c.x), int(c.y), c.tint, box);
      }

      int differ = 0;
      const auto* a = static_cast<const uint32_t*>(bySdl->pixels);
      const auto* b = static_cast<const uint32_t*>(byUs->pixels);
      // The whole canvas is compared, so a stray write outside the clip or the picture counts too.
      for (int i = 0; i < bySdl->w * bySdl->h; ++i) differ += a[i] != b[i];
      EXPECT_EQ(differ, 0) << name;
      // The order matters: the texture belongs to the renderer, and the renderer draws into bySdl.
      SDL_DestroyTexture(texture);
      SDL_DestroyRenderer(renderer);
      SDL_FreeSurface(bySdl);
      SDL_FreeSurface(byUs);
    }
}

TEST(CoverageBlitTest, DividesBy255RoundingDownForEveryProductOfTwoBytes) {
  // The bound is included, so 255 * 255 = 65025, the largest product, is tried as well.
  for (uint32_t v = 0; v <= 255 * 255; ++v) ASSERT_EQ(DivideBy255(v), v / 255) << v;
}

TEST(CoverageBlitTest, OnlyWhiteInkBecomesAMask) {
  // The last pixel has a colour but no alpha, so it does not spoil the mask. In the second array a
  // visible pixel is one step short of white in blue, and that is enough to refuse it.
  const uint32_t white[] = {0x00000000, 0x80FFFFFF, 0xFFFFFFFF, 0x00123456};
  const uint32_t tinted[] = {0x00000000, 0x80FFFFFE};
  EXPECT_FALSE(CoverageMask::FromWhiteArgb(white, 2, 2, 2).empty());
  EXPECT_EQ(CoverageMask::FromWhiteArgb(white, 2, 2, 2).alpha()[1], 0x80);
  EXPECT_TRUE(CoverageMask::FromWhiteArgb(tinted, 2, 1, 2).empty());
}

}  // namespace
}  // namespace coverage_blit_test
}  // namespace qm
