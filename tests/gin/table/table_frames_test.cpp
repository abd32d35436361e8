// The Gin table drawn by the software renderer at moments of a real game: the shortcuts the
// renderer takes must not change a single pixel.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/render/RenderContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/Picture.h"
#include "engine/resources/Resources.h"
#include "gin/table/GinTableFixture.h"

namespace gintest {
namespace {

// Renders the frame twice, with opaque pictures copied and with everything blended; the count of
// pixels that differ.
int PixelsThatDiffer(qm::World& world) {
  std::string error;
  auto copied = qm::RenderContext::CreateHeadless(error);
  auto blended = qm::RenderContext::CreateHeadless(error);
  EXPECT_TRUE(copied && blended) << error;
  if (!copied || !blended) return -1;
  blended->setOpaqueCopies(false);
  for (qm::RenderContext* context : {copied.get(), blended.get()}) {
    qm::SceneRenderer::DrawWorld(*context, world, qm::Color::Hex(0x0B5D3BFF));
    SDL_RenderFlush(context->renderer());
  }
  const SDL_Surface& a = *copied->surface();
  const SDL_Surface& b = *blended->surface();
  int differ = 0;
  for (int y = 0; y < a.h; ++y) {
    const auto* rowA =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a.pixels) + y * a.pitch);
    const auto* rowB =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b.pixels) + y * b.pitch);
    for (int x = 0; x < a.w; ++x) differ += rowA[x] != rowB[x];
  }
  return differ;
}

TEST_F(GinTableTest, OpaquePicturesCopiedWithoutBlendingLeaveEveryPixelAsItWas) {
  Open(GameMode::ginrummy, 3, 5);
  EXPECT_EQ(PixelsThatDiffer(world()), 0) << "first turn";
  StepFor(0.25f);
  EXPECT_EQ(PixelsThatDiffer(world()), 0) << "a quarter second on";
  ASSERT_TRUE(UntilUserTurn());
  Table().OnGamesOptions(Table().IsTableButtonShown(0) ? "pass" : "deck");
  StepFor(0.2f);  // a card on its way
  EXPECT_EQ(PixelsThatDiffer(world()), 0) << "the user's move";
}

TEST_F(GinTableTest, AHeadlessTableThatIsNeverDrawnDecodesNoCardPicture) {
  qm::Resources::ClearCache();  // pictures another test drew stay decoded in the cache
  Open(GameMode::ginrummy, 3, 5);
  ASSERT_TRUE(UntilUserTurn());
  Table().OnGamesOptions(Table().IsTableButtonShown(0) ? "pass" : "deck");
  StepFor(3);
  const CardList& deck = GS::Inst->totalCards;
  ASSERT_FALSE(deck.empty());
  for (const Gin_CardCell* view : Table().UserCards) {
    ASSERT_TRUE(view->_card->card_sprite);
    EXPECT_FALSE(view->_card->card_sprite->decoded()) << view->cardName();
  }
  for (const CardPtr& card : deck) EXPECT_FALSE(card->card_sprite->decoded()) << card->card_name;
}

}  // namespace
}  // namespace gintest
