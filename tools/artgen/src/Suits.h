#pragma once

#include "Color.h"
#include "Shape.h"

namespace qm::art {

// Suit letters of the card names: L hearts, K spades, C diamonds, F clubs.
enum class Suit { Hearts, Spades, Diamonds, Clubs };

constexpr Suit kAllSuits[] = {Suit::Hearts, Suit::Spades, Suit::Diamonds, Suit::Clubs};

char SuitLetter(Suit suit);
bool IsRed(Suit suit);
Color SuitColor(Suit suit);
// The ink of the faces drawn next: red and black, or the four-colour deck (clubs green,
// diamonds blue, hearts red, spades black).
void SetFourColourInk(bool fourColour);
// Whether the four-colour deck inks this suit differently from the usual one.
bool FourColourInkDiffers(Suit suit);

// The suit symbol `height` pixels tall centred on `center`, turned by `rotation` radians.
Shape SuitShape(Suit suit, Vec2 center, float height, float rotation = 0);

}  // namespace qm::art
