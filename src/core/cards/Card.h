#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm {
class Picture;  // the face's pixels; rules use only the name
using PicturePtr = std::shared_ptr<Picture>;
}  // namespace qm

// Suit. The numeric order L, K, C, F is the suit order of every sort. K draws spades.
enum class CardType : int32_t { L = 0, K = 1, C = 2, F = 3 };

// Gin meld kind of the group a card is counted in.
enum class GroupType : int32_t { Pure = 0, Trio = 1, None = 2 };

// Hazari group rank, strongest first.
enum class HazariGroupType : int32_t {
  Troy = 0,
  Color_run = 1,
  Run = 2,
  Color = 3,
  Pair = 4,
  Indi = 5,
  None = 6
};

// The user's choice of hand sort at the Gin table.
enum class SortType : int32_t { SortAAA = 0, SortA23 = 1 };

// One playing card. Records are shared between lists and views and outlive the views.
struct CARD {
  std::string card_name;
  qm::PicturePtr card_sprite;
  int32_t group_no = -1;
  CardType card_type = CardType::L;
  int32_t card_value = 0;
  GroupType card_group_type = GroupType::None;
  int32_t _deckindex = 0;
  bool isHigh = false;
  HazariGroupType hcard_group_type = HazariGroupType::None;

  // Fills card_name, card_type and card_value from card_sprite's name.
  void setCardDetail();

  int32_t deadwoodValue() const { return card_value < 10 ? card_value : 10; }

  // A card built from a picture name alone ("K-9"): for rules and tests that need no pixels.
  static std::shared_ptr<CARD> FromName(const std::string& name);
};

using CardPtr = std::shared_ptr<CARD>;
using CardList = std::vector<CardPtr>;

// Card names ("K-9 L-3") to a fresh list of cards, and back; for tests and the driver.
CardList CardsFromNames(const std::vector<std::string>& names);
std::vector<std::string> CardNames(const CardList& cards);
