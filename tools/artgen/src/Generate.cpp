#include "Generate.h"

#include "CardArt.h"

namespace qm::art {
namespace {

void GenerateCards(FontBook& fonts, ArtWriter& out) {
  out.ClearFolder("Cards");
  for (Suit suit : kAllSuits) {
    for (int rank = 1; rank <= 13; ++rank) {
      out.Png("Cards/" + std::string(1, SuitLetter(suit)) + "-" + std::to_string(rank) + ".png",
              CardFace(fonts, suit, rank));
    }
  }
}

}  // namespace

void GenerateAll(FontBook& fonts, ArtWriter& out) {
  GenerateCards(fonts, out);
  out.ClearFolder("UI");
  out.Png("UI/card_back.png", CardBack(fonts));
  out.Manifest();
}

}  // namespace qm::art
