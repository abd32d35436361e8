#pragma once

#include <string>
#include <vector>

#include "Suits.h"
#include "Text.h"

namespace qm::art {

constexpr int kCardWidth = 196;
constexpr int kCardHeight = 260;

// "A", "2".."10", "J", "Q", "K" for ranks 1..13.
std::string RankLabel(int rank);
// Pip centres of a number card (2..10) in the classic arrangement, top row first.
std::vector<Vec2> PipPositions(int rank);

Canvas CardFace(FontBook& fonts, Suit suit, int rank);
Canvas CardBack(FontBook& fonts);

// The coloured figure panel of J (11), Q (12) and K (13), drawn onto a blank face.
void DrawCourtPanel(Canvas& card, FontBook& fonts, Suit suit, int rank);

}  // namespace qm::art
