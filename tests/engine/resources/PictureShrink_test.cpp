/*
 * Checks block averaging against hand-computed pixels: the first test squeezes one row into a
 * single pixel in both word orders, and the second checks which columns feed which output pixel.
 */
#include "engine/resources/PictureShrink.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

struct ShrinkCase {
  const char* what;
  std::vector<uint32_t> rgba;  // a row of pixels averaged into one
  uint32_t rgbaOut, argbOut;
};

TEST(AreaAverage, AveragesEachBlockWeightedByAlphaAndRounded) {
  // Alpha averages over every pixel, while colour counts only in proportion to alpha. In the
  // clear-pixel row alpha is 255 / 2 = 127.5, rounded to 0x80, and green stays a full 0xFF.
  const ShrinkCase cases[] = {
      {"one pixel keeps its colour", {0x11223344}, 0x11223344, 0x44112233},
      {"halfway rounds up", {0x100000FF, 0x110000FF}, 0x110000FF, 0xFF110000},
      {"below half rounds down", {0x10000080, 0x10000080, 0x11000080}, 0x10000080, 0x80100000},
      {"a clear pixel adds opacity only", {0x00FF00FF, 0xFF000000}, 0x00FF0080, 0x8000FF00},
      {"all clear is clear black", {0x12345600, 0xABCDEF00}, 0x00000000, 0x00000000},
  };
  for (const ShrinkCase& c : cases) {
    const Picture row("row", static_cast<int>(c.rgba.size()), 1, c.rgba);
    EXPECT_EQ(AreaAverage(row, 1, 1, PixelOrder::Rgba)[0], c.rgbaOut) << c.what;
    EXPECT_EQ(AreaAverage(row, 1, 1, PixelOrder::Argb)[0], c.argbOut) << c.what;
  }
}

TEST(AreaAverage, EachOutputPixelCoversItsOwnBlock) {
  // 3 x 2 into 2 x 1: uneven blocks still cover every column exactly once.
  const Picture picture("p", 3, 2,
                        {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFF0000FF, 0x00FF00FF, 0x0000FFFF});
  const auto out = AreaAverage(picture, 2, 1, PixelOrder::Rgba);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0], 0xFF0000FFu);
  // Columns 1 and 2 share this block, so green and blue each average 127.5 and round up to 0x80.
  EXPECT_EQ(out[1], 0x008080FFu);
}

}  // namespace
}  // namespace qm
