// The Gin table drawn by the software renderer at moments of a real game: the shortcuts the
// renderer takes must not change a single pixel.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/SdlWindowBackend.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/Picture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gin/table/GinTableFixture.h"

namespace gintest {
// Named, so that a unity build of the suite keeps these helpers apart from other files'.
namespace frames {
namespace {

const qm::Color kClear = qm::Color::Hex(0x0B5D3BFF);

std::unique_ptr<qm::RenderContext> Canvas() {
  std::string error;
  auto context = qm::RenderContext::CreateHeadless(error);
  EXPECT_TRUE(context) << error;
  return context;
}

void Draw(qm::RenderContext& context, qm::World& world) {
  qm::SceneRenderer::DrawWorld(context, world, kClear);
  SDL_RenderFlush(context.renderer());
}

std::vector<uint32_t> PixelsOf(const qm::RenderContext& context) {
  const SDL_Surface& s = *context.surface();
  std::vector<uint32_t> pixels(size_t(s.w) * s.h);
  for (int y = 0; y < s.h; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) + y * s.pitch);
    std::copy(row, row + s.w, pixels.begin() + ptrdiff_t(y) * s.w);
  }
  return pixels;
}

int CountDiffering(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return -1;
  int differ = 0;
  for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
  return differ;
}

// What the window shows, read back from its renderer.
std::vector<uint32_t> WindowPixels(qm::SdlWindowBackend& window) {
  std::vector<uint32_t> pixels(size_t(qm::kCanvasWidth) * qm::kCanvasHeight);
  SDL_Rect canvas{0, 0, qm::kCanvasWidth, qm::kCanvasHeight};
  if (SDL_RenderReadPixels(window.renderContext()->renderer(), &canvas, SDL_PIXELFORMAT_ARGB8888,
                           pixels.data(), qm::kCanvasWidth * 4) != 0)
    pixels.clear();
  return pixels;
}

// The first text on screen in tree order.
qm::Text* ShownLabel(const qm::Node& node) {
  if (!node.activeSelf()) return nullptr;
  if (auto* text = node.GetComponent<qm::Text>(); text && text->enabled() && !text->text.empty())
    return text;
  for (const auto& child : node.children())
    if (qm::Text* text = ShownLabel(*child)) return text;
  return nullptr;
}

// Renders the frame twice, with the renderer's shortcuts and with the one `plain` turns off; the
// count of pixels that differ.
int PixelsThatDiffer(qm::World& world, const std::function<void(qm::RenderContext&)>& plain) {
  auto quick = Canvas();
  auto reference = Canvas();
  if (!quick || !reference) return -1;
  plain(*reference);
  for (qm::RenderContext* context : {quick.get(), reference.get()}) Draw(*context, world);
  return CountDiffering(PixelsOf(*quick), PixelsOf(*reference));
}

class GinTableFramesTest : public GinTableTest {
 protected:
  // Compares at three moments of a game: the first turn, a quarter second on, and a card in
  // flight after the user's move.
  void ExpectSamePixelsThroughATurn(const std::function<void(qm::RenderContext&)>& plain) {
    Open(GameMode::ginrummy, 3, 5);
    EXPECT_EQ(PixelsThatDiffer(world(), plain), 0) << "first turn";
    StepFor(0.25f);
    EXPECT_EQ(PixelsThatDiffer(world(), plain), 0) << "a quarter second on";
    ASSERT_TRUE(UntilUserTurn());
    Table().OnGamesOptions(Table().IsTableButtonShown(0) ? "pass" : "deck");
    StepFor(0.2f);  // a card on its way
    EXPECT_EQ(PixelsThatDiffer(world(), plain), 0) << "the user's move";
  }
};

TEST_F(GinTableFramesTest, OpaquePicturesCopiedWithoutBlendingLeaveEveryPixelAsItWas) {
  ExpectSamePixelsThroughATurn([](qm::RenderContext& c) { c.setOpaqueCopies(false); });
}

TEST_F(GinTableFramesTest, TintedDrawsBlendedInSoftwareLeaveEveryPixelAsSdlDoes) {
  ExpectSamePixelsThroughATurn([](qm::RenderContext& c) { c.setCoverageBlits(false); });
}

// A retained canvas draws each frame again only where it differs from the last one; a plain canvas
// draws it whole. Frame by frame through a turn of the robots, the user thinking (the hints bobbing
// over the stretched table, the turn glow pulsing) and a move of the user (cards dealt and in
// flight), both must show the same pixels.
TEST_F(GinTableFramesTest, RetainedFramesShowEveryPixelAsAWholeFrameDoes) {
  Open(GameMode::ginrummy, 3, 5);
  auto retained = Canvas();
  auto plain = Canvas();
  ASSERT_TRUE(retained && plain);
  retained->setRetainedFrames(true);
  int64_t redrawn = 0;
  int frames = 0, thinking = 0, sinceMove = -1;
  // The robots' turns are drawn for a second and a half, then the user's turn for most of a
  // second before the move, and the move for a second.
  for (int step = 0; step < 1200 && sinceMove < 60; ++step) {
    const bool userThinks = sinceMove < 0 && Table().userTurn() && !Table().isDistributing();
    if (userThinks && ++thinking > 45) {
      Table().OnGamesOptions(Table().IsTableButtonShown(0) ? "pass" : "deck");
      sinceMove = 0;
    }
    StepFor(1.f / 60);
    if (sinceMove >= 0) ++sinceMove;
    if (step % 3 != 0 || (step >= 90 && !userThinks && sinceMove < 0)) continue;
    Draw(*retained, world());
    Draw(*plain, world());
    ASSERT_EQ(CountDiffering(PixelsOf(*retained), PixelsOf(*plain)), 0) << "frame " << step;
    if (frames++ > 0) redrawn += retained->lastRedrawnPixels();
  }
  EXPECT_EQ(sinceMove, 60);
  // Nothing of this is for show if every frame was drawn whole.
  EXPECT_LT(redrawn / (frames - 1), int64_t(qm::kCanvasWidth) * qm::kCanvasHeight / 2);
}

// What the retained canvas keeps must not outlive a change: a new background picture, a tint, a
// text, each shows at once, exactly as on a canvas drawn whole.
TEST_F(GinTableFramesTest, RetainedFramesShowAChangedBackgroundTintOrText) {
  Open(GameMode::ginrummy, 3, 5);
  auto retained = Canvas();
  ASSERT_TRUE(retained);
  retained->setRetainedFrames(true);
  qm::Node* felt = world().sceneRoot().FindDeep("Felt");
  ASSERT_TRUE(felt && felt->GetComponent<qm::Image>());
  qm::Image& background = *felt->GetComponent<qm::Image>();
  const std::vector<uint32_t> stripes = [] {
    std::vector<uint32_t> rgba(64 * 36);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = (i / 64) % 2 ? 0x20603CFF : 0x1C5A36FF;
    return rgba;
  }();
  qm::Text* label = ShownLabel(world().sceneRoot());
  ASSERT_TRUE(label);
  const std::function<void()> changes[] = {
      [&] { background.setPicture(std::make_shared<qm::Picture>("stripes", 64, 36, stripes)); },
      [&] { background.setColor(qm::Color::Hex(0xC0E0FFFF)); },
      [&] { label->setText(label->text + "!"); },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    Draw(*retained, world());
    const std::vector<uint32_t> before = PixelsOf(*retained);
    changes[i]();
    Draw(*retained, world());
    auto plain = Canvas();
    Draw(*plain, world());
    EXPECT_GT(CountDiffering(PixelsOf(*retained), before), 0) << "change " << i;
    EXPECT_EQ(CountDiffering(PixelsOf(*retained), PixelsOf(*plain)), 0) << "change " << i;
  }
}

// A retained canvas that released what it kept between frames (as a resting window does) draws
// the next frame exactly as before: what the last frame showed stays, the rest is made again from
// the files.
TEST_F(GinTableTest, WhatARestReleasesComesBackPixelForPixel) {
  auto resting = Canvas();
  ASSERT_TRUE(resting);
  resting->setRetainedFrames(true);
  Open(GameMode::ginrummy, 3, 5);
  Draw(*resting, world());
  const std::vector<uint32_t> table = PixelsOf(*resting);
  ASSERT_TRUE(resting->ReleaseUnseen());
  EXPECT_FALSE(resting->ReleaseUnseen()) << "nothing drawn since";
  for (const Gin_CardCell* view : Table().UserCards)
    EXPECT_FALSE(view->_card->card_sprite->decoded()) << view->cardName();
  Draw(*resting, world());
  EXPECT_EQ(CountDiffering(PixelsOf(*resting), table), 0) << "what was shown, kept";

  // A frame without the table lets go of all of it; the table then comes back from its files.
  world().sceneRoot().SetActive(false);
  Draw(*resting, world());
  ASSERT_TRUE(resting->ReleaseUnseen());
  world().sceneRoot().SetActive(true);
  Draw(*resting, world());
  EXPECT_EQ(CountDiffering(PixelsOf(*resting), table), 0) << "what was let go, made again";
}

// The same in a real window on SDL's software renderer (its offscreen video driver, so no display
// is needed): a window that draws again only what changed shows what one drawing every frame whole
// shows, frame after frame. That holds only while the window's surface keeps its pixels.
TEST_F(GinTableFramesTest, ARetainedWindowShowsWhatAWindowDrawingWholeFramesShows) {
  const char* keptDriver = std::getenv("SDL_VIDEODRIVER");
  const std::string driver = keptDriver ? keptDriver : "";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  {
    qm::SdlWindowBackend retained, whole;
    std::string error;
    if (!retained.Open(error) || !whole.Open(error)) GTEST_SKIP() << error;
    whole.renderContext()->setRetainedFrames(false);
    Open(GameMode::ginrummy, 3, 5);
    int64_t redrawn = 0;
    for (int frame = 0; frame < 40; ++frame) {
      StepFor(3.f / 60);
      const bool drew = retained.DrawIfChanged(world());
      ASSERT_EQ(whole.DrawIfChanged(world()), drew) << "frame " << frame;
      ASSERT_GE(retained.renderContext()->lastRedrawnPixels(), 0) << "frame " << frame;
      if (frame > 0) redrawn += retained.renderContext()->lastRedrawnPixels();
      const std::vector<uint32_t> shown = WindowPixels(retained);
      ASSERT_FALSE(shown.empty()) << SDL_GetError();
      ASSERT_EQ(CountDiffering(shown, WindowPixels(whole)), 0) << "frame " << frame;
    }
    EXPECT_LT(redrawn / 39, int64_t(qm::kCanvasWidth) * qm::kCanvasHeight / 2);
  }
  unsetenv("SDL_RENDER_DRIVER");
  if (keptDriver) {
    setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
  } else {
    unsetenv("SDL_VIDEODRIVER");
  }
}

TEST_F(GinTableTest, AHeadlessTableThatIsNeverDrawnDecodesNoCardPicture) {
  qm::Resources::ClearCache();  // pictures another test drew stay decoded in the cache
  Open(GameMode::ginrummy, 3, 5);
  ASSERT_TRUE(UntilUserTurn());
  Table().OnGamesOptions(Table().IsTableButtonShown(0) ? "pass" : "deck");
  StepFor(3);
  const CardList& deck = Table().round()->stock();
  ASSERT_FALSE(deck.empty());
  for (const Gin_CardCell* view : Table().UserCards) {
    ASSERT_TRUE(view->_card->card_sprite);
    EXPECT_FALSE(view->_card->card_sprite->decoded()) << view->cardName();
  }
  for (const CardPtr& card : deck) EXPECT_FALSE(card->card_sprite->decoded()) << card->card_name;
}

}  // namespace
}  // namespace frames
}  // namespace gintest
