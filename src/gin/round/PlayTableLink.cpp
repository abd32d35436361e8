/*
 * Passes the settlement's questions and commands on to the open Gin table, so that the settlement
 * screen depends only on the GinRoundTable interface. Nothing is cached: each call reads or
 * changes the table itself. The link holds a plain reference and doesn't own the table, so it must
 * not be used after the table is gone.
 */
#include "gin/round/PlayTableLink.h"

#include "gin/table/Gin_PlayUI.h"

std::unique_ptr<GinRoundTable> PlayTableLink::ToOpenTable() {
  if (!Gin_PlayUI::Inst) return nullptr;
  return std::make_unique<PlayTableLink>(*Gin_PlayUI::Inst);
}

int PlayTableLink::roundDeclare() const {
  return table_.roundDeclare;
}
int PlayTableLink::userdeadwood() const {
  return table_.userdeadwood;
}
int PlayTableLink::usertotalpoint() const {
  return table_.usertotalpoint();
}
int64_t PlayTableLink::total(int player) const {
  return table_.match().total(player);
}
qm::RoundScore PlayTableLink::SettleRound(const qm::RoundScoreInput& round) {
  return table_.SettleRound(round);
}
bool PlayTableLink::isOklahamaSpade() const {
  return table_.isOklahamaSpade();
}
int PlayTableLink::resultCount() const {
  return table_.resultCount;
}
void PlayTableLink::setResultCount(int count) {
  table_.resultCount = count;
}
void PlayTableLink::SetInputEnabled(bool enabled) {
  table_.SetInputEnabled(enabled);
}

// An index outside the table's colours gives white instead of reading past the end; with two
// colours, -1 and 2 are both white.
qm::Color PlayTableLink::seqColor(int index) const {
  if (index < 0 || index >= static_cast<int>(table_.seqColor.size())) return qm::Color::White();
  return table_.seqColor[index];
}

CardList PlayTableLink::CurrentUsercards() const {
  return table_.CurrentUsercards();
}
std::string PlayTableLink::bestPlay() const {
  return table_.BestPlayReview();
}

uint32_t PlayTableLink::dealNumber() const {
  return table_.dealNumber;
}

void PlayTableLink::StartGameRound() {
  table_.StartGameRound();
}
