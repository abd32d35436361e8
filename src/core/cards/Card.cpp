/*
 * Turns a picture's name into a playing card: suit and value are read out of the name alone. Name
 * lists become cards through FromName, and cards become names again through the card_name it
 * filled.
 */
#include "core/cards/Card.h"

#include <cstdlib>

#include "engine/resources/Picture.h"

void CARD::setCardDetail() {
  // Without a sprite the name is empty, so the card falls through to suit L with value 0.
  card_name = card_sprite ? card_sprite->name() : std::string();
  // Case-sensitive and in this order: a name holding "F" is clubs whatever else it holds.
  if (card_name.find('F') != std::string::npos) {
    card_type = CardType::F;
  } else if (card_name.find('K') != std::string::npos) {
    card_type = CardType::K;
  } else if (card_name.find('C') != std::string::npos) {
    card_type = CardType::C;
  } else {
    card_type = CardType::L;
  }
  // Skips the letter and the hyphen: "K-13" reads "13" and gives 13. A name of two characters or
  // fewer gives 0.
  card_value = card_name.size() > 2 ? std::atoi(card_name.c_str() + 2) : 0;
}

std::shared_ptr<CARD> CARD::FromName(const std::string& name) {
  auto card = std::make_shared<CARD>();
  card->card_sprite = qm::Picture::Named(name);
  card->setCardDetail();
  return card;
}

CardList CardsFromNames(const std::vector<std::string>& names) {
  CardList cards;
  cards.reserve(names.size());
  for (const auto& name : names) cards.push_back(CARD::FromName(name));
  return cards;
}

std::vector<std::string> CardNames(const CardList& cards) {
  std::vector<std::string> names;
  names.reserve(cards.size());
  for (const auto& card : cards) names.push_back(card->card_name);
  return names;
}
