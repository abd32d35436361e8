/*
 * Fills one scoreboard row from plain numbers and builds the text that tells how a round's hands
 * were won. OnCreated looks the row's nodes up by name, and Init writes to whichever of them were
 * found.
 */
#include "hazari/score/Hazari_RoundCell.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "hazari/rules/HazariRound.h"

void Hazari_RoundCell::OnCreated() {
  PinkBG = node().FindDeep("PinkBG");
  if (qm::Node* text = node().FindDeep("roundText")) roundText = text->GetComponent<qm::Text>();
  if (qm::Node* text = node().FindDeep("handText")) handText = text->GetComponent<qm::Text>();
  playersText.clear();
  for (int seat = 0; seat < HazariRules::kSeats; ++seat) {
    qm::Node* text = node().FindDeep("playersText" + std::to_string(seat));
    // A missing text is kept as null so that an index in this list stays the seat number.
    playersText.push_back(text ? text->GetComponent<qm::Text>() : nullptr);
  }
}

std::string HandDetailLine(const HazariRules::RoundHands& hands,
                           const std::vector<std::string>& names) {
  std::string line;
  for (size_t h = 0; h < hands.size(); ++h) {
    // A winner of -1 wraps to a huge size_t here, fails the bounds test below and is shown as "-".
    const auto seat = static_cast<size_t>(hands[h].winner);
    const std::string who = seat < names.size() ? names[seat] : "-";
    if (h > 0) line += " \u00B7 ";
    line += "Hand " + std::to_string(h + 1) + ": " + who + " " + std::to_string(hands[h].points);
  }
  return line;
}

void Hazari_RoundCell::Init(const std::vector<int>& data, int index, bool isFirst,
                            const std::string& handDetail) {
  if (PinkBG) PinkBG->SetActive(isFirst);
  if (handText) handText->setText(handDetail);
  if (roundText) roundText->setText(std::to_string(index));
  // Seats without a value in data keep 0 here, while their text shows "-".
  scoreList.assign(playersText.size(), 0);
  for (size_t seat = 0; seat < playersText.size(); ++seat) {
    const bool known = seat < data.size();
    if (known) scoreList[seat] = data[seat];
    if (playersText[seat]) playersText[seat]->setText(known ? std::to_string(data[seat]) : "-");
  }
}

std::string Hazari_RoundCell::handDetailShown() const {
  return handText ? handText->text : "";
}
