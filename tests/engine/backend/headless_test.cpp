/*
 * Draws small scenes without a display and checks the pixels, then exercises the blitter, the
 * camera, the scene digest and the window loop. For most drawing tests the fixture builds nodes in
 * a World, HeadlessBackend renders them to a temporary PNG, and Png loads that file for sampling.
 * Node positions are offsets from the canvas centre (640, 360) with y downwards, while sampled
 * pixels count from the upper left corner. The window tests use SDL's dummy driver and block in
 * Run until a component or sequence calls Quit. Time, the camera's window size and the environment
 * are shared by the whole process.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/SdlWindowBackend.h"
#include "engine/backend/WindowRenderer.h"
#include "engine/input/Camera.h"
#include "engine/input/KeyInput.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/resources/Picture.h"
#include "engine/scene/World.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace qm {
namespace {

// Reads pixels of a PNG written by the renderer.
class Png {
 public:
  // A file that can't be read leaves the surface null, so loaded() must be checked before the size
  // or a pixel is asked for.
  explicit Png(const std::string& file) : surface_(IMG_Load(file.c_str()), SDL_FreeSurface) {
    // One fixed 32-bit format lets At read a pixel as a single integer. The converted surface is
    // made before reset frees the loaded one.
    if (surface_)
      surface_.reset(SDL_ConvertSurfaceFormat(surface_.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  }
  bool loaded() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  // 0xRRGGBB of the pixel.
  uint32_t At(int x, int y) const {
    // The pitch is in bytes and may include padding after a row, so the row is found by bytes
    // before the cast to pixels. The mask drops the alpha.
    auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
  }

 private:
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
};

// Compares channel by channel, so a small difference in red isn't magnified by its place in the
// number: 0xF8FF00 is 7 away from 0xFFFF00 and passes with the default tolerance.
bool Near(uint32_t rgb, uint32_t expected, int tolerance = 8) {
  for (int shift : {0, 8, 16})
    if (std::abs(int((rgb >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > tolerance)
      return false;
  return true;
}

class HeadlessRenderTest : public ::testing::Test {
 protected:
  // Adds a tinted rectangle centred on `at`, under the scene root unless a parent is given.
  // Siblings made later are drawn over earlier ones, which is why the tests create the background
  // first. The colour is 0xRRGGBBAA, unlike the 0xRRGGBB that Png::At returns.
  Node& Rect(const std::string& name, Vec2 at, Vec2 size, uint32_t rgba, Node* parent = nullptr) {
    Node& node = (parent ? *parent : world.sceneRoot()).CreateChild(name);
    node.setLocalPosition(at);
    node.setSize(size);
    node.AddComponent<Image>().tint = Color::Hex(rgba);
    return node;
  }
  // Each call overwrites the same file, but the returned Png holds its own pixels, so an earlier
  // frame can still be compared after a later one is rendered.
  Png Render() {
    std::string error;
    EXPECT_TRUE(backend.RenderFrame(file, error)) << error;
    return Png(file);
  }
  ~HeadlessRenderTest() override { std::filesystem::remove(file); }

  World world;
  // Constructed from the world, so it has to be declared after it.
  HeadlessBackend backend{world};
  // The process id keeps test processes running side by side from overwriting each other's frames.
  std::string file = (std::filesystem::temp_directory_path() /
                      ("qm_render_" + std::to_string(::getpid()) + ".png"))
                         .string();
};

TEST_F(HeadlessRenderTest, FrameIsACanvasSizedPngOfTheDrawnColours) {
  Rect("background", {0, 0}, {1280, 720}, 0x204080FF);
  Rect("panel", {-400, -200}, {200, 100}, 0xFF0000FF);  // canvas x 140..340, y 110..210
  // Turned by 90 degrees, the 300 x 20 bar covers x 930..950 and y 360..660; unturned it would
  // cover x 790..1090 and y 500..520.
  Node& turned = Rect("turned", {300, 150}, {300, 20}, 0x00FF00FF);  // centred at (940, 510)
  turned.setLocalRotation(90);                                       // now upright
  Rect("hidden", {0, 0}, {100, 100}, 0xFFFFFFFF).SetActive(false);
  // Row by row from the top: yellow, blue, then blue, yellow.
  std::vector<uint32_t> checker = {0xFFFF00FF, 0x0000FFFF, 0x0000FFFF, 0xFFFF00FF};
  Node& picture = Rect("picture", {0, 200}, {100, 100}, 0xFFFFFFFF);  // canvas 590..690, 510..610
  picture.GetComponent<Image>()->picture = std::make_shared<Picture>("checker", 2, 2, checker);

  backend.Step();
  Png png = Render();
  ASSERT_TRUE(png.loaded());
  EXPECT_EQ(png.width(), 1280);
  EXPECT_EQ(png.height(), 720);
  EXPECT_EQ(png.At(5, 5), 0x204080u);
  EXPECT_EQ(png.At(240, 160), 0xFF0000u);
  EXPECT_EQ(png.At(345, 160), 0x204080u);
  EXPECT_EQ(png.At(940, 390), 0x00FF00u);   // 120 px above the centre: inside once turned
  EXPECT_EQ(png.At(1060, 510), 0x204080u);  // where it would reach unturned
  EXPECT_EQ(png.At(640, 360), 0x204080u);   // the inactive node drew nothing
  // Pictures are filtered when scaled: the quarters' middles keep their colours.
  EXPECT_TRUE(Near(png.At(610, 530), 0xFFFF00u)) << std::hex << png.At(610, 530);
  // Each of the four picture pixels is spread over 50 canvas pixels, with middles at x 615 and
  // 665. Sampling at 610 and 670 stays on the outer side of them, away from the blend between the
  // colours.
  EXPECT_TRUE(Near(png.At(670, 530), 0x0000FFu)) << std::hex << png.At(670, 530);
}

TEST_F(HeadlessRenderTest, OpacityMultipliesDownTheTree) {
  Rect("background", {0, 0}, {1280, 720}, 0x000000FF);
  Node& outer = world.sceneRoot().CreateChild("outer");
  outer.setSize({1280, 720});
  outer.AddComponent<OpacityGroup>(0.5f);
  Node& inner = outer.CreateChild("inner");
  inner.setSize({1280, 720});
  inner.AddComponent<OpacityGroup>(0.5f);
  Rect("half", {-300, 0}, {100, 100}, 0xFFFFFFFF, &outer);
  Rect("quarter", {300, 0}, {100, 100}, 0xFFFFFFFF, &inner);

  Png png = Render();
  ASSERT_TRUE(png.loaded());
  // White at one half is 127.5, and at one half of one half 63.75. The tolerance of 2 covers
  // rounding at either level.
  EXPECT_NEAR(int(png.At(340, 360) & 0xFF), 128, 2);
  EXPECT_NEAR(int(png.At(940, 360) & 0xFF), 64, 2);
}

TEST_F(HeadlessRenderTest, TextIsDrawnInItsColourAlignedInItsBox) {
  Rect("background", {0, 0}, {1280, 720}, 0x000000FF);
  Node& label = world.sceneRoot().CreateChild("label");
  label.setSize({600, 80});  // canvas x 340..940, y 320..400
  Text& text = label.AddComponent<Text>("Quillmoor 1,000", 48);
  text.style.color = Color::Hex(0xFFD700FF);
  struct Case {
    TextAlign align;
    const char* what;
  };
  for (Case c : {Case{TextAlign::Left, "left"}, Case{TextAlign::Center, "centre"},
                 Case{TextAlign::Right, "right"}}) {
    SCOPED_TRACE(c.what);
    text.style.align = c.align;
    Png png = Render();
    ASSERT_TRUE(png.loaded());
    // The extremes start beyond the opposite ends, so the first inked pixel sets both.
    int gold = 0, outside = 0, left = 1280, right = -1;
    for (int y = 300; y < 420; ++y) {
      // The scan reaches 40 pixels past the box on either side and 20 above and below, so that ink
      // leaving the box is seen at all.
      for (int x = 300; x < 980; ++x) {
        uint32_t p = png.At(x, y);
        if (p == 0) continue;
        // Smoothed glyph edges blend with the black background and don't count here, though they
        // do count towards the extent and the ink outside.
        gold += p == 0xFFD700u;
        outside += !(x >= 340 && x < 940 && y >= 320 && y < 400);
        left = std::min(left, x), right = std::max(right, x);
      }
    }
    EXPECT_GT(gold, 500);  // solid glyph cores in the exact colour
    EXPECT_EQ(outside, 0);
    // Empty columns on each side. The box ends before x 940, so ink in column 939 makes the right
    // gap 0.
    int gapLeft = left - 340, gapRight = 939 - right;
    if (c.align == TextAlign::Left) {
      EXPECT_LT(gapLeft, 8);
    } else if (c.align == TextAlign::Right) {
      EXPECT_LT(gapRight, 8);
    } else {
      EXPECT_NEAR(gapLeft, gapRight, 6);
    }
    // Without this, a line as wide as its box would pass all three alignment checks.
    EXPECT_GT(gapLeft + gapRight, 100);  // the line is much shorter than its box
  }
}

// Columns of the frame holding any ink of the label (the background is black).
int InkedColumns(const Png& png, int top, int bottom) {
  // Counts columns instead of measuring from first to last ink, so it doesn't matter where the
  // label sits, and a glyph cut short at its end lowers the count. A column is left as soon as one
  // inked pixel is found.
  int columns = 0;
  for (int x = 0; x < png.width(); ++x) {
    bool inked = false;
    for (int y = top; y < bottom && !inked; ++y) inked = png.At(x, y) != 0;
    columns += inked;
  }
  return columns;
}

TEST_F(HeadlessRenderTest, BoldLabelsKeepTheirLastGlyphWholeWhenDrawnJustBelowFullSize) {
  Rect("background", {0, 0}, {1280, 720}, 0x000000FF);
  Node& label = world.sceneRoot().CreateChild("label");
  label.setSize({140, 30});
  Text& text = label.AddComponent<Text>("", 24);
  text.style.bold = true;
  for (const char* shown : {"7/10", "70/10", "OKLAHOMA GIN"}) {
    SCOPED_TRACE(shown);
    text.setText(shown);
    // The previous round left the scale at 0.99.
    label.setLocalScale(1.f);
    const int full = InkedColumns(Render(), 330, 390);
    // A panel finishing its grow draws the label a fraction of a pixel narrower.
    label.setLocalScale(0.99f);
    // At 0.99 the 140 wide box is 138.6 wide. The ink must still take as many columns as at full
    // size; one fewer would mean that the end of the last glyph was cut off.
    const int growing = InkedColumns(Render(), 330, 390);
    // Two blank frames would also have equal counts.
    EXPECT_GT(full, 20);
    EXPECT_EQ(growing, full);
  }
}

TEST_F(HeadlessRenderTest, FittedTextFillsItsBoxWithoutLeavingIt) {
  Rect("background", {0, 0}, {1280, 720}, 0x000000FF);
  Node& label = world.sceneRoot().CreateChild("label");
  label.setSize({120, 30});  // canvas x 580..700
  Text& text = label.AddComponent<Text>("Kwame Mensah Osei", 24);
  text.style.bold = true;
  text.style.shrinkToFit = true;
  Png png = Render();
  ASSERT_TRUE(png.loaded());
  int left = 1280, right = -1;
  for (int y = 330; y < 390; ++y) {
    for (int x = 500; x < 780; ++x) {
      if (png.At(x, y) == 0) continue;
      left = std::min(left, x), right = std::max(right, x);
    }
  }
  // The box ends before x 700, so the last ink may be in column 699. The final check rules out
  // text shrunk much further than the fit needs.
  EXPECT_GE(left, 580);
  EXPECT_LT(right, 700);
  EXPECT_GT(right - left, 100);
}

TEST_F(HeadlessRenderTest, ScrollViewClipsItsContent) {
  Rect("background", {0, 0}, {1280, 720}, 0x000000FF);
  Node& view = Rect("view", {0, 0}, {200, 200}, 0x000000FF);  // canvas 540..740, 260..460
  view.AddComponent<ScrollView>();
  Node& content = view.CreateChild("Content");
  // The content is five times as tall as the view, so without clipping the white bar would run far
  // past it. The dark samples are 10 pixels above and below the view.
  content.setSize({200, 1000});
  Rect("tall", {0, 0}, {100, 1000}, 0xFFFFFFFF, &content);
  backend.Step();

  Png png = Render();
  ASSERT_TRUE(png.loaded());
  EXPECT_EQ(png.At(640, 300), 0xFFFFFFu);
  EXPECT_EQ(png.At(640, 250), 0u);
  EXPECT_EQ(png.At(640, 470), 0u);
}

TEST_F(HeadlessRenderTest, ShadowFallsBehindTowardsItsOffset) {
  Rect("background", {0, 0}, {1280, 720}, 0xC0C0C0FF);
  Node& card = Rect("card", {0, 0}, {100, 100}, 0xFFFFFFFF);  // canvas 590..690, 310..410
  // Moves the shadow to x 600..700, y 320..420. The sample at (695, 400) is inside that area but
  // outside the card, while (715, 420) is past its right edge, where less of the shadow is left.
  card.AddComponent<Shadow>().offset = {10, 10};

  Png png = Render();
  ASSERT_TRUE(png.loaded());
  EXPECT_EQ(png.At(640, 360), 0xFFFFFFu);          // the card covers its own shadow
  EXPECT_LT(png.At(695, 400) & 0xFF, 0xC0u - 20);  // darker just past the lower right edge
  EXPECT_EQ(png.At(580, 320), 0xC0C0C0u);          // nothing towards the upper left
  EXPECT_LT(png.At(695, 400) & 0xFF, png.At(715, 420) & 0xFF);  // and it fades out
}

// 60 x 80 with a colour per quarter: red, green above; blue, yellow below.
PicturePtr Quarters() {
  // As large as the nodes that show it, so one picture pixel is one unit of the node. The colours
  // meet at the node's centre lines, and the middle of a quarter is at (±15, ±20).
  constexpr int w = 60, h = 80;
  std::vector<uint32_t> pixels(w * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[y * w + x] =
          y < h / 2 ? (x < w / 2 ? 0xFF0000FF : 0x00FF00FF) : (x < w / 2 ? 0x0000FFFF : 0xFFFF00FF);
  return std::make_shared<Picture>("quarters", w, h, std::move(pixels));
}

constexpr uint32_t kBackground = 0x204080;

// The canvas pixel under a point of the node's own rectangle.
uint32_t PixelAt(const Png& png, const Node& node, Vec2 local) {
  // Floor picks the pixel that contains the point, so x 610.7 is column 610. The point has to land
  // on the canvas, since At reads the pixel as given.
  Vec2 at = node.localToWorld().Apply(local);
  return png.At(int(std::floor(at.x)), int(std::floor(at.y)));
}

TEST_F(HeadlessRenderTest, TurnedPicturesShowEachPartWhereTheirTransformPutsIt) {
  struct Case {
    float degrees;
    Vec2 scale;
    const char* what;
  };
  // Appends an opaque alpha: 0x204080 becomes 0x204080FF.
  Rect("background", {0, 0}, {1280, 720}, kBackground << 8 | 0xFF);
  Node& card = Rect("card", {40, -30}, {60, 80}, 0xFFFFFFFF);
  card.GetComponent<Image>()->picture = Quarters();
  const Vec2 corner{-30, -40};  // the upper left corner, in the red quarter
  for (Case c :
       {Case{0, {1, 1}, "upright"}, Case{30, {1, 1}, "turned"},
        Case{135, {1.5f, 1.5f}, "turned and enlarged"},
        Case{-70, {0.5f, 0.5f}, "turned and shrunk"}, Case{20, {-1, 1}, "turned and mirrored"}}) {
    SCOPED_TRACE(c.what);
    card.setLocalRotation(c.degrees);
    card.setLocalScale(c.scale);
    Png png = Render();
    ASSERT_TRUE(png.loaded());
    // The samples are given in the card's own coordinates and go through its transform, so the
    // same four expectations hold for every turn, size and mirroring.
    EXPECT_EQ(PixelAt(png, card, {-15, -20}), 0xFF0000u);
    EXPECT_EQ(PixelAt(png, card, {15, -20}), 0x00FF00u);
    EXPECT_EQ(PixelAt(png, card, {-15, 20}), 0x0000FFu);
    EXPECT_EQ(PixelAt(png, card, {15, 20}), 0xFFFF00u);
    // Local distances are scaled on the way to the canvas: at scale 1.5 the inset is 2 units, at
    // 0.5 it is 6. The absolute value keeps it positive for the mirrored card. Three pixels clear
    // the smoothed edge.
    float inset = 3 / std::fabs(c.scale.x);  // three canvas pixels
    EXPECT_EQ(PixelAt(png, card, corner + Vec2{inset, inset}), 0xFF0000u) << "just inside";
    EXPECT_EQ(PixelAt(png, card, corner - Vec2{inset, inset}), kBackground) << "just outside";
    EXPECT_EQ(PixelAt(png, card, {0, -40 - inset}), kBackground) << "beyond the top edge";
  }
}

TEST_F(HeadlessRenderTest, UprightPicturesKeepHardEdgesTurnedOnesAreSmoothed) {
  Rect("background", {0, 0}, {1280, 720}, 0x204080FF);
  Node& card = Rect("card", {0, 0}, {60, 80}, 0xFFFFFFFF);  // canvas 610..670, 320..400
  card.GetComponent<Image>()->picture = Quarters();
  Png upright = Render();
  ASSERT_TRUE(upright.loaded());
  // Neighbouring columns go straight from background to full red, with no blended pixel between
  // them.
  EXPECT_EQ(upright.At(610, 330), 0xFF0000u);
  EXPECT_EQ(upright.At(609, 330), kBackground);

  card.setLocalRotation(10);
  Png turned = Render();
  ASSERT_TRUE(turned.loaded());
  int blended = 0;  // pixels along the left edge that are neither the picture nor the table
  // Over these 40 rows the left edge, turned by 10 degrees, stays between about x 606 and 613,
  // well inside the scanned columns.
  for (int y = 340; y < 380; ++y) {
    for (int x = 595; x < 625; ++x) {
      uint32_t p = turned.At(x, y);
      blended += p != 0xFF0000u && p != 0x0000FFu && p != kBackground;
    }
  }
  EXPECT_GE(blended, 30);  // about one per row
  // Leaves room for mixed pixels where the red and blue quarters meet, which also falls within the
  // scan. A wide blur along the edge would exceed it, as 100 is only 2.5 a row.
  EXPECT_LE(blended, 100);
}

TEST_F(HeadlessRenderTest, TurnedPicturesTakeTheTintAndTheOpacity) {
  Rect("background", {0, 0}, {1280, 720}, 0x204080FF);
  Node& group = world.sceneRoot().CreateChild("group");
  group.setSize({1280, 720});
  group.AddComponent<OpacityGroup>(0.5f);
  Node& card = Rect("card", {0, 0}, {60, 80}, 0xFFFFFFFF, &group);
  card.GetComponent<Image>()->picture = Quarters();
  // The tint multiplies the picture's channels: red has no green or blue to lose, while yellow
  // (255, 255, 0) becomes (255, 127.5, 0).
  card.GetComponent<Image>()->tint = Color{1, 0.5f, 0.5f, 1};
  card.setLocalRotation(25);
  Png png = Render();
  ASSERT_TRUE(png.loaded());
  // Half of (255, 0, 0) and half of (32, 64, 128); yellow keeps half of its green.
  EXPECT_TRUE(Near(PixelAt(png, card, {-15, -20}), 0x8F2040u, 3))
      << std::hex << PixelAt(png, card, {-15, -20});
  // Half of the tinted yellow plus half of the background gives 143.5, 95.75 and 64, which is
  // 0x8F6040 within the tolerance.
  EXPECT_TRUE(Near(PixelAt(png, card, {15, 20}), 0x8F6040u, 3))
      << std::hex << PixelAt(png, card, {15, 20});
}

TEST_F(HeadlessRenderTest, TurnedDrawsStayInsideTheClipAndTheCanvas) {
  Rect("background", {0, 0}, {1280, 720}, 0x000000FF);
  Node& view = Rect("view", {0, 0}, {200, 200}, 0x000000FF);  // canvas 540..740, 260..460
  view.AddComponent<ScrollView>();
  Node& content = view.CreateChild("Content");
  content.setSize({200, 200});
  // The bar is twice as long as the view is wide. Its axis falls 55 pixels over 95 across, so it
  // passes through (735, 415) and unclipped would go on to about x 813.
  Rect("bar", {0, 0}, {400, 40}, 0xFFFFFFFF, &content).setLocalRotation(30);
  // Centred on the canvas's lower right corner and outside the view's subtree, so only the canvas
  // edge limits it.
  Rect("hanging", {640, 360}, {300, 300}, 0xFFFFFFFF).setLocalRotation(45);  // over the corner
  backend.Step();

  Png png = Render();
  ASSERT_TRUE(png.loaded());
  EXPECT_EQ(png.At(640, 360), 0xFFFFFFu);
  EXPECT_EQ(png.At(735, 415), 0xFFFFFFu);  // the bar just inside the view
  EXPECT_EQ(png.At(750, 421), 0u);         // and where it would go on past it
  EXPECT_EQ(png.At(1279, 719), 0xFFFFFFu);
}

// Far off, vanishing, degenerate or huge: drawn or not, nothing is touched outside the canvas and
// no sample is read outside the picture (the sanitized build tells).
TEST_F(HeadlessRenderTest, ExtremeTurnedDrawsStayWithinTheCanvasAndThePicture) {
  struct Case {
    Vec2 at, size, scale;
    float degrees;
    bool covers;  // the whole canvas lies in the picture's blue quarter
    const char* what;
  };
  Rect("background", {0, 0}, {1280, 720}, kBackground << 8 | 0xFF);
  Node& card = Rect("card", {0, 0}, {60, 80}, 0xFFFFFFFF);
  card.GetComponent<Image>()->picture = Quarters();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The first four cases must leave the background as it is at the sampled pixels: the vanishing
  // card is 0.06 x 0.08 pixels, a zero scale has no inverse, and a NaN angle spoils any product it
  // enters. For the last one, the canvas centre lies (-6000, 8000) from the card's centre; divided
  // by 400 that is (-15, 20), the middle of the blue quarter, and the turn of 1 degree barely
  // moves it.
  for (Case c :
       {Case{{0, 0}, {60, 80}, {1e-3f, 1e-3f}, 30, false, "vanishing"},
        Case{{-1e30f, 1e30f}, {60, 80}, {1, 1}, 30, false, "far off"},
        Case{{0, 0}, {60, 80}, {0, 1}, 30, false, "flattened"},
        Case{{0, 0}, {60, 80}, {1, 1}, nan, false, "no angle"},
        Case{{6000, -8000}, {60, 80}, {400, 400}, 1, true, "far larger than the canvas"}}) {
    SCOPED_TRACE(c.what);
    card.setLocalPosition(c.at);
    card.setSize(c.size);
    card.setLocalScale(c.scale);
    card.setLocalRotation(c.degrees);
    Png png = Render();
    ASSERT_TRUE(png.loaded());
    EXPECT_EQ(png.At(640, 360), c.covers ? 0x0000FFu : kBackground);
    EXPECT_EQ(png.At(0, 0), c.covers ? 0x0000FFu : kBackground);
  }
}

TEST(SoftwareBlitTest, TransformsBeyondTheTargetTouchNothing) {
  std::vector<uint32_t> canvas(64 * 32, 0xFF204080u);
  SoftTarget target{canvas.data(), 64, 32, 64};
  std::vector<uint32_t> white(4, 0xFFFFFFFFu);
  SoftImage image = SoftImage::FromRgba(white, 2, 2);
  // 1e30 is far outside the range of int, where converting a float is undefined, so each of the
  // four directions is tried on its own.
  for (Vec2 at : {Vec2{10, 1e30f}, Vec2{10, -1e30f}, Vec2{1e30f, 10}, Vec2{-1e30f, 10}}) {
    BlitTransformed(target, image, Affine::TRS(at, 30, {1, 1}), {20, 20}, Color::White(),
                    {0, 0, 64, 32});
  }
  // The 8 x 8 square is less than 12 across its diagonal, so placed at (32, 16) it can't reach a
  // clip that ends at x 16.
  BlitTransformed(target, image, Affine::TRS({32, 16}, 30, {1, 1}), {8, 8}, Color::White(),
                  {0, 0, 16, 32});  // clipped away
  EXPECT_EQ(std::count(canvas.begin(), canvas.end(), 0xFF204080u), 64 * 32);
  // The same draw with the whole target as its clip does paint. This shows that the untouched
  // canvas above came from the bounds and not from a blit that never draws.
  BlitTransformed(target, image, Affine::TRS({32, 16}, 30, {1, 1}), {8, 8}, Color::White(),
                  {0, 0, 64, 32});
  EXPECT_EQ(canvas[16 * 64 + 32], 0xFFFFFFFFu);
}

TEST_F(HeadlessRenderTest, TurnedTextStaysInItsTurnedBox) {
  Rect("background", {0, 0}, {1280, 720}, 0x000000FF);
  Node& label = world.sceneRoot().CreateChild("label");
  label.setSize({400, 60});
  label.setLocalRotation(90);  // now 60 wide and 400 tall: canvas x 610..670, y 160..560
  label.AddComponent<Text>("Quillmoor", 48).style.color = Color::Hex(0xFFD700FF);
  Png png = Render();
  ASSERT_TRUE(png.loaded());
  int gold = 0, outside = 0;
  for (int y = 100; y < 620; ++y) {
    for (int x = 560; x < 720; ++x) {
      uint32_t p = png.At(x, y);
      if (p == 0) continue;
      gold += p == 0xFFD700u;
      // An unturned box would cover x 440..840, so text drawn without its rotation would leave ink
      // outside these bounds.
      outside += !(x >= 610 && x < 670 && y >= 160 && y < 560);
    }
  }
  EXPECT_GT(gold, 300);
  EXPECT_EQ(outside, 0);
}

TEST(HeadlessClockTest, FramesAdvanceExactlyOneSixtiethOfASecond) {
  World world;
  HeadlessBackend backend(world);
  // The real-time clock follows the frame count here too: 90 frames of 1/60 s make 1.5 s, however
  // fast the machine runs them. The tolerance is for rounding, as 1/60 has no exact binary form.
  backend.Step(90);
  EXPECT_EQ(backend.frames(), 90u);
  EXPECT_NEAR(Time::time(), 1.5, 1e-4);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.5, 1e-4);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.f / 60);
  Node& node = world.sceneRoot().CreateChild("n");
  node.setLocalPosition({100, -50});
  // The centre is (640 + 100, 360 - 50).
  EXPECT_EQ(HeadlessBackend::CentreOf(node), (Vec2{740, 310}));
}

TEST(CameraTest, WindowPixelsMapOntoTheLetterboxedCanvas) {
  struct Case {
    int w, h;
    Vec2 windowPoint, canvasPoint;
  };
  // The canvas takes the largest scale that fits and is centred in what remains: 1280 x 1000
  // leaves bars of (1000 - 720) / 2 = 140, and 2000 x 720 leaves (2000 - 1280) / 2 = 360.
  for (Case c : {Case{1920, 1080, {960, 540}, {640, 360}},  // scaled 1.5, no bars
                 Case{1280, 1000, {0, 140}, {0, 0}},        // bars above and below
                 Case{2000, 720, {360, 0}, {0, 0}}}) {      // bars left and right
    Camera::SetWindowSize(c.w, c.h);
    Vec2 canvas = Camera::ScreenToWorld(c.windowPoint);
    EXPECT_NEAR(canvas.x, c.canvasPoint.x, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(canvas.y, c.canvasPoint.y, 1e-3) << c.w << "x" << c.h;
    Vec2 back = Camera::WorldToScreen(canvas);
    EXPECT_NEAR(back.x, c.windowPoint.x, 1e-3);
    EXPECT_NEAR(back.y, c.windowPoint.y, 1e-3);
  }
  // The window size is static, so it is put back to one window pixel per canvas pixel for the
  // tests that follow.
  Camera::SetWindowSize(1280, 720);
}

TEST_F(HeadlessRenderTest, ADigestChangesWithWhatIsDrawnAndDrawsNothing) {
  Node& box = Rect("box", {0, 0}, {200, 100}, 0x204080FF);
  Node& label = world.sceneRoot().CreateChild("label");
  label.setSize({300, 40});
  Text& text = label.AddComponent<Text>("12,500", 24);
  world.Step(1.f / 60);
  std::string error;
  auto context = RenderContext::CreateHeadless(error);
  ASSERT_TRUE(context) << error;
  SceneRenderer::DrawWorld(*context, world);
  const auto* pixels = static_cast<const uint32_t*>(context->surface()->pixels);
  // Copied before any digest is taken, to be compared with the same surface at the end. Taking it
  // as one run relies on rows without padding.
  const std::vector<uint32_t> drawn(pixels, pixels + kCanvasWidth * kCanvasHeight);
  const uint64_t first = SceneRenderer::DigestWorld(*context, world);
  // An unchanged scene has to give the same digest again, or the comparisons below would mean
  // nothing.
  EXPECT_EQ(SceneRenderer::DigestWorld(*context, world), first);
  struct Change {
    const char* what;
    std::function<void()> apply, undo;
    Color clear = Color::Black();
  };
  Image& image = *box.GetComponent<Image>();
  const std::vector<Change> changes = {
      {"moved",
       [&] {
         box.setLocalPosition({1, 0});
       },
       [&] {
         box.setLocalPosition({0, 0});
       }},
      {"tinted", [&] { image.tint.a = 0.5f; }, [&] { image.tint.a = 1; }},
      {"hidden", [&] { box.SetActive(false); }, [&] { box.SetActive(true); }},
      {"retexted", [&] { text.text = "12,600"; }, [&] { text.text = "12,500"; }},
      {"recoloured", [&] { text.style.color.g = 0.5f; }, [&] { text.style.color.g = 1; }},
      {"cleared in white", [] {}, [] {}, Color::White()},
  };
  // Undoing each change before the next keeps the differences apart. The return to the first
  // digest also shows that it depends on the scene and not on how often it was taken.
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    EXPECT_NE(SceneRenderer::DigestWorld(*context, world, change.clear), first);
    change.undo();
    EXPECT_EQ(SceneRenderer::DigestWorld(*context, world), first);
  }
  EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), pixels));  // digesting drew nothing
}

// SDL_VIDEODRIVER set to `driver` (unset for null) for the scope's life.
class VideoDriverScope {
 public:
  explicit VideoDriverScope(const char* driver) {
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // Copied, because the pointer from getenv may no longer be valid once the variable is set. An
    // empty optional means it was unset, which differs from set but empty.
    if (previous) saved_ = previous;
    Set(driver);
  }
  ~VideoDriverScope() { Set(saved_ ? saved_->c_str() : nullptr); }

 private:
  static void Set(const char* driver) {
    if (driver) {
      setenv("SDL_VIDEODRIVER", driver, 1);
    } else {
      unsetenv("SDL_VIDEODRIVER");
    }
  }
  std::optional<std::string> saved_;
};

// Runs Open with SDL_VIDEODRIVER set to `driver` (unset for null) and returns the error.
std::string OpenWindowWithVideoDriver(const char* driver, bool& opened) {
  // Declared before the window so that it is destroyed after it: the driver setting lasts until
  // the window is gone.
  VideoDriverScope scope(driver);
  std::string error;
  SdlWindowBackend window;
  opened = window.Open(error);
  return error;
}

TEST(WindowBackendTest, WithoutADisplayOpeningFailsWithAOneLineReason) {
  // Starts as the opposite of what is expected, so the check can't pass on the initial value.
  bool opened = true;
  std::string error = OpenWindowWithVideoDriver("no-such-display", opened);
  EXPECT_FALSE(opened);
  EXPECT_THAT(error, ::testing::HasSubstr("no display"));
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(WindowBackendTest, AFallbackThatDrawsNowhereIsNoDisplay) {
  // DISPLAY points to an X server and WAYLAND_DISPLAY to a Wayland compositor. With either one,
  // SDL may open a real window and there is no fallback to test.
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "a display is present";
  bool opened = true;
  std::string error = OpenWindowWithVideoDriver(nullptr, opened);
  EXPECT_FALSE(opened);
  EXPECT_EQ(error, "no display to open a window on");
}

TEST(WindowBackendTest, AnInvisibleDriverAskedForByNameOpens) {
  bool opened = false;
  std::string error = OpenWindowWithVideoDriver("dummy", opened);
  EXPECT_TRUE(opened) << error;
}

// GL_RENDERER strings as drivers give them: those drawn by the CPU make the window draw in
// software instead.
TEST(WindowRendererTest, SoftwareRasterisersAreToldFromGpusByTheirRendererString) {
  // The AMD string contains "LLVM" as llvmpipe's does, yet names a GPU, so that word alone can't
  // decide. The null case matters because glGetString may return null.
  const struct {
    const char* renderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa DRI swrast", true},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"virgl (ANGLE (Intel, Mesa Intel(R) Xe Graphics (TGL GT2), OpenGL 4.6))", false},
      {"", false},
      {nullptr, false},
  };
  // A null name is printed as a word, since a null char pointer must not be streamed.
  for (const auto& c : cases)
    EXPECT_EQ(IsSoftwareRasteriser(c.renderer), c.software) << (c.renderer ? c.renderer : "null");
}

// The sequence keeps references across its wait, so the window and quitAt must outlive it; the
// caller's locals do, as Run blocks until Quit is called.
Sequence QuitAfter(float seconds, SdlWindowBackend& window, double& quitAt) {
  co_await WaitForSecondsRealtime(seconds);
  quitAt = Time::realtimeSinceStartup();
  window.Quit();
}

// Ends the loop on the first frame after another thread raised the flag.
class QuitOnFlag : public Component {
 public:
  QuitOnFlag(SdlWindowBackend& window, const std::atomic<bool>& flag)
      : window_(window), flag_(flag) {}
  void OnUpdate() override {
    // The flag is looked at only when a frame runs, so raising it can't end a sleeping loop by
    // itself.
    if (flag_) window_.Quit();
  }

 private:
  SdlWindowBackend& window_;
  const std::atomic<bool>& flag_;
};

TEST(WindowBackendTest, AWakeFromAnotherThreadEndsARestAtOnce) {
  VideoDriverScope scope("dummy");
  World world;
  SdlWindowBackend window;
  std::string error;
  ASSERT_TRUE(window.Open(error)) << error;
  std::atomic<bool> flag{false};
  world.sceneRoot().CreateChild("watcher").AddComponent<QuitOnFlag>(window, flag);
  std::thread worker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Raised before the wake. The other way round, the woken frame could still read false and the
    // loop would go back to rest.
    flag = true;
    SdlWindowBackend::Wake();
  });
  window.Run(world);  // with nothing timed it would rest for an hour
  worker.join();
  // At 60 frames a second the 200 ms would take about 12 frames, so 6 or fewer shows that the loop
  // rested.
  EXPECT_LE(Time::frameCount(), 6u);
}

TEST(WindowBackendTest, RestsWhileNothingMovesAndWakesForTheNextTimedStep) {
  VideoDriverScope scope("dummy");
  World world;
  SdlWindowBackend window;
  std::string error;
  ASSERT_TRUE(window.Open(error)) << error;
  Node& still = world.sceneRoot().CreateChild("still");
  still.AddComponent<Image>().tint = Color::Hex(0x336699FF);
  double quitAt = 0;
  // Started before Run, which doesn't return until this sequence quits the loop.
  still.StartSequence(QuitAfter(0.6f, window, quitAt));
  window.Run(world);
  // Drawing every frame would take about 36 frames; resting, the first one or two draw and the
  // loop then sleeps until the wait is due.
  EXPECT_LE(Time::frameCount(), 6u);
  // A wait may count as due slightly early, by up to the tolerance, so the time read can fall just
  // short of 0.6.
  EXPECT_GE(quitAt + Time::kDueTolerance, 0.6);
}

// Notes the clock when a key comes and ends the loop.
class KeyStamp : public Component, public KeyHandler {
 public:
  explicit KeyStamp(SdlWindowBackend& window) : window_(window) {}
  bool OnKey(const std::string&) override {
    stamp = Time::realtimeSinceStartup();
    window_.Quit();
    return true;
  }
  // Negative until a key arrives, which tells a key that never came from one stamped early.
  double stamp = -1;

 private:
  SdlWindowBackend& window_;
};

// Input that ends a rest is stamped with the time it came, not with the last frame's: otherwise
// a double-click after a pause reads as two clicks the whole pause apart.
TEST(WindowBackendTest, InputThatEndsARestIsStampedWithTheTimeItCame) {
  VideoDriverScope scope("dummy");
  World world;
  SdlWindowBackend window;
  std::string error;
  ASSERT_TRUE(window.Open(error)) << error;
  KeyStamp& probe = world.sceneRoot().CreateChild("probe").AddComponent<KeyStamp>(window);
  // Taken just before Run so that seconds counted from here can be set against the app's clock.
  // The two don't start at quite the same moment, which the tolerance of 0.1 allows for.
  const auto start = std::chrono::steady_clock::now();
  double pressedAt = 0;
  std::thread worker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    // Written by the worker and read only after join, so it needs no lock.
    pressedAt = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // SDL copies the event into its queue, so the local may go out of scope, and pushing from
    // another thread is allowed.
    SDL_PushEvent(&key);
  });
  window.Run(world);  // nothing timed: it rests until the key comes
  worker.join();
  ASSERT_GE(probe.stamp, 0) << "the key never reached the screen";
  // A stamp left from the last frame before the rest would be near 0 and miss the press at about
  // 0.4 s by far more than the tolerance.
  EXPECT_NEAR(probe.stamp, pressedAt, 0.1);
}

}  // namespace
}  // namespace qm
