/*
 * Picks the picture to draw for a card and remembers four-colour pictures by card name across
 * calls.
 */
#include "core/cards/CardFaces.h"

#include <map>
#include <string>

#include "core/options/PlayOptions.h"
#include "engine/resources/Resources.h"

qm::PicturePtr CardFace(const CARD& card) {
  if (!PlayOptions::Current().fourColourDeck) return card.card_sprite;
  static std::map<std::string, qm::PicturePtr> fourColour;
  auto it = fourColour.find(card.card_name);
  // A null result is stored as well, so a card without a four-colour picture is looked up once and
  // then keeps its own.
  if (it == fourColour.end())
    it = fourColour.emplace(card.card_name, qm::Resources::LoadPicture("Cards4/" + card.card_name))
             .first;
  return it->second ? it->second : card.card_sprite;
}
