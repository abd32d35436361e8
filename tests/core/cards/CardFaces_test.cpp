/*
 * Compares the two sets of card art on disk and checks which one CardFace draws from when the
 * four-colour deck is switched on. The fixture supplies the app's surroundings and puts the shared
 * play options back after each test.
 */
#include "core/cards/CardFaces.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/options/PlayOptions.h"
#include "engine/resources/Resources.h"
#include "support/AppWorld.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CardFacesTest : public testsupport::AppWorldTest {
 protected:
  void TearDown() override {
    // The options are one shared object, so a deck choice left switched on would carry over into
    // later tests.
    PlayOptions::Current() = PlayOptions{};
    AppWorldTest::TearDown();
  }
};

// The four-colour set ships only the faces it draws differently; the app shows the usual face for
// the rest, so a copy of it would only make the app bigger.
TEST_F(CardFacesTest, TheFourColourSetHoldsOnlyFacesThatDifferFromTheUsualOnes) {
  const fs::path art = QM_ART_DIR;
  int differing = 0;
  for (const auto& entry : fs::directory_iterator(art / "Cards4")) {
    const fs::path usual = art / "Cards" / entry.path().filename();
    ASSERT_TRUE(fs::exists(usual)) << usual;
    EXPECT_NE(Bytes(entry.path()), Bytes(usual)) << entry.path().filename() << " is a copy";
    ++differing;
  }
  // An empty folder would pass the loop without checking anything.
  EXPECT_GT(differing, 0);
}

TEST_F(CardFacesTest, WithTheFourColourDeckEveryCardHasAFaceFromOneSetOrTheOther) {
  PlayOptions::Current().fourColourDeck = true;
  int fromFourColourSet = 0, usual = 0;
  for (const qm::PicturePtr& picture : qm::Resources::LoadAll("Cards")) {
    CARD card;
    card.card_sprite = picture;
    card.setCardDetail();
    const qm::PicturePtr face = CardFace(card);
    ASSERT_NE(face, nullptr) << card.card_name;
    const bool inFourColourSet =
        fs::exists(fs::path(QM_ART_DIR) / "Cards4" / (card.card_name + ".png"));
    // This compares pointers: CardFace must hand back the very picture the card holds unless
    // Cards4 has a file of that card's name.
    EXPECT_EQ(face != picture, inFourColourSet) << card.card_name;
    (inFourColourSet ? fromFourColourSet : usual)++;
  }
  EXPECT_EQ(fromFourColourSet + usual, 52);
  // Both counts must be above zero, or one of the two branches was never tried.
  EXPECT_GT(fromFourColourSet, 0);
  EXPECT_GT(usual, 0);
}

}  // namespace
