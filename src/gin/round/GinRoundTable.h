#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/cards/Card.h"
#include "engine/math/Geometry.h"
#include "gin/rules/GinSettlement.h"

// What the round settlement reads from the Gin table. In a game this is the live table, whose
// model keeps the match's totals; tests give the screen a table of their own.
class GinRoundTable {
 public:
  virtual ~GinRoundTable() = default;

  virtual int roundDeclare() const = 0;
  virtual int userdeadwood() const = 0;
  virtual int usertotalpoint() const = 0;
  // A player's total in the match (0 the user).
  virtual int64_t total(int player) const = 0;
  // Scores the round into the match's running totals (the robots' seats show theirs) and
  // returns the scoring; the settlement shows it and writes no total back.
  virtual qm::RoundScore SettleRound(const qm::RoundScoreInput& round) = 0;
  virtual bool isOklahamaSpade() const = 0;
  virtual int resultCount() const = 0;
  virtual void setResultCount(int count) = 0;
  // The table's input switch.
  virtual void SetInputEnabled(bool enabled) = 0;
  // Meld tints: entries 0 and 1 alternate between neighbouring melds.
  virtual qm::Color seqColor(int index) const = 0;
  virtual CardList CurrentUsercards() const = 0;
  virtual void StartGameRound() = 0;
  // The deal number of the round (0 when the table has none).
  virtual uint32_t dealNumber() const { return 0; }
  // The coach's review of the user's turns of the round ("Your best play this round").
  virtual std::string bestPlay() const { return ""; }

  // The table a new settlement screen works with; null while no table is open.
  static std::function<std::unique_ptr<GinRoundTable>()> Current;
};
