/*
 * Turns the facts of one turn into a single line of prompt text. The tests run in order, so a
 * drawn card outranks a pass that is still allowed.
 */
#include "gin/rules/TurnPrompt.h"

namespace qm {

std::string TurnPromptText(const TurnPromptFacts& facts) {
  if (facts.seat < 0) return "";
  if (facts.seat > 0) return facts.robotName.empty() ? "" : facts.robotName + " is thinking";
  if (!facts.userTurn) return "";
  if (facts.cardTaken) return "Your turn: discard";
  if (facts.mayPass) return "Your turn: take the open card or pass";
  return "Your turn: draw a card";
}

}  // namespace qm
