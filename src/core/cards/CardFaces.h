#pragma once

#include "core/cards/Card.h"
#include "engine/resources/Picture.h"

// The face a card view shows: its own picture, or with the four-colour deck of the settings the
// same card from the "Cards4/" set (clubs green, diamonds blue, hearts red, spades black). That set
// holds only the suits it inks differently; the others keep their own picture. Null when the card
// has no face at all.
qm::PicturePtr CardFace(const CARD& card);
