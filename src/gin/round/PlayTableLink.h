#pragma once

#include <memory>

#include "gin/round/GinRoundTable.h"

class Gin_PlayUI;

// The settlement's view of the live Gin table.
class PlayTableLink : public GinRoundTable {
 public:
  explicit PlayTableLink(Gin_PlayUI& table) : table_(table) {}
  // A link to the open table, or null when no table is open.
  static std::unique_ptr<GinRoundTable> ToOpenTable();

  int roundDeclare() const override;
  int userdeadwood() const override;
  int usertotalpoint() const override;
  int64_t total(int player) const override;
  qm::RoundScore SettleRound(const qm::RoundScoreInput& round) override;
  bool isOklahamaSpade() const override;
  int resultCount() const override;
  void setResultCount(int count) override;
  void SetInputEnabled(bool enabled) override;
  qm::Color seqColor(int index) const override;
  CardList CurrentUsercards() const override;
  void StartGameRound() override;
  uint32_t dealNumber() const override;
  std::string bestPlay() const override;

 private:
  Gin_PlayUI& table_;
};
