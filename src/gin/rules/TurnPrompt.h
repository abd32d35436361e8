#pragma once

#include <string>

namespace qm {

// What the table says about whose turn it is.
struct TurnPromptFacts {
  int seat = -1;           // the seat whose turn it is, -1 between turns
  bool userTurn = false;   // the user may act now (not after a discard, a pass or a declaration)
  bool cardTaken = false;  // the user has drawn this turn
  bool mayPass = false;    // the first open card may still be passed
  std::string robotName;   // the robot at that seat
};

// "Your turn: draw a card", "Your turn: discard", "Your turn: take the open card or pass",
// "<robot name> is thinking", or empty when nobody is to act.
std::string TurnPromptText(const TurnPromptFacts& facts);

}  // namespace qm
