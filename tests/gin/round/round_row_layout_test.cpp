/*
 * Checks how a hand becomes the row of card slots shown at settlement, and how the badges in that
 * row add up. Each case writes its hand as text, MarkedHand turns it into cards with meld numbers,
 * and Row turns the resulting slots back into text for a plain string comparison.
 */
#include "gin/round/RoundRowLayout.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace qm {
namespace {

// "L-3:1 K-9" : a card with its meld number after the colon, none for an unmatched card.
CardList MarkedHand(const std::string& text) {
  CardList hand;
  std::istringstream words(text);
  // Reading by >> skips blanks, so an empty text gives an empty hand, as the EmptyHand case needs.
  for (std::string word; words >> word;) {
    const auto colon = word.find(':');
    // Without a colon the position is npos, and substr then takes the whole word as the card name.
    CardPtr card = CARD::FromName(word.substr(0, colon));
    card->group_no = colon == std::string::npos ? -1 : std::stoi(word.substr(colon + 1));
    hand.push_back(card);
  }
  return hand;
}

// The row as one word per slot: "_" a spacer, "K-9+9" a badge of 9, "L-3/1" a meld card of tint 1.
std::string Row(const std::vector<RoundCardSlot>& slots) {
  std::string text;
  for (const auto& slot : slots) {
    std::string word = "_";
    if (!slot.spacer()) {
      word = slot.card->card_name;
      word += slot.badge ? "+" + std::to_string(slot.points) : "/" + std::to_string(slot.tint);
    }
    text += (text.empty() ? "" : " ") + word;
  }
  return text;
}

struct RowCase {
  const char* name;
  const char* hand;
  const char* row;
};

class RoundRowSlotsTest : public testing::TestWithParam<RowCase> {};

TEST_P(RoundRowSlotsTest, MeldsThenSpacersThenBadges) {
  EXPECT_EQ(Row(RoundRowSlots(MarkedHand(GetParam().hand))), GetParam().row);
}

// The tint goes with the meld number, not the place in the row: group 1 shown first has tint 1,
// while groups 2 and 0 side by side both have tint 0. Unmatched cards are sorted by rank, and K-13
// style ranks above ten badge as 10.
INSTANTIATE_TEST_SUITE_P(
    Hands, RoundRowSlotsTest,
    testing::Values(RowCase{"NoMeldHasNoSpacers", "K-9 L-13 C-1", "C-1+1 K-9+9 L-13+10"},
                    RowCase{"AllMeldedHasNoSpacers", "L-5:0 L-3:0 L-4:0 K-7:1 C-7:1 F-7:1",
                            "K-7/1 C-7/1 F-7/1 L-3/0 L-4/0 L-5/0"},
                    RowCase{"TwoSpacersBetweenMeldsAndDeadwood", "F-12 L-2:0 L-1:0 L-3:0 C-4",
                            "L-1/0 L-2/0 L-3/0 _ _ C-4+4 F-12+10"},
                    RowCase{"HighestGroupFirstTintsAlternate",
                            "K-2:0 C-9:2 K-3:0 F-9:2 K-1:0 L-9:2 L-6",
                            "C-9/0 F-9/0 L-9/0 K-1/0 K-2/0 K-3/0 _ _ L-6+6"},
                    RowCase{"EmptyHand", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// 10 + 10 + 5 = 25; the melded 2-3-4 adds nothing.
TEST(BadgePointsTest, SumsTheUnmatchedCardsCappedAtTen) {
  EXPECT_EQ(BadgePoints(RoundRowSlots(MarkedHand("L-13 K-11 C-5 F-2:0 F-3:0 F-4:0"))), 25);
}

}  // namespace
}  // namespace qm
