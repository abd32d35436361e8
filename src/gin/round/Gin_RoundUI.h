#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "gin/rules/GinMatch.h"
#include "gin/rules/GinSettlement.h"

namespace qm {
class Node;
class OpacityGroup;
class Text;
}  // namespace qm

class GinRoundTable;
class Gin_RoundCell;

// The round settlement screen: one row per seat with its hand and deadwood, the round scored
// into the running totals, then the next round or the end of the match.
class Gin_RoundUI : public qm::Component {
 public:
  static Gin_RoundUI* Inst;

  qm::Node* cellParent = nullptr;
  qm::OpacityGroup* _blurBG = nullptr;
  std::string roundCellPrefeb = "Gin_RoundCell";
  qm::Text* titleTxt = nullptr;
  qm::Text* dealTxt = nullptr;  // "Deal 123456789", beside the title
  qm::Text* totalPointLbl = nullptr;
  qm::Node* nextRoundObj = nullptr;
  qm::Node* resultObj = nullptr;
  // The match's last settlement waits on this until the player moves on to the result.
  qm::Node* continueObj = nullptr;
  // "Your best play this round": the coach's review of the user's turns.
  qm::Text* bestPlayTxt = nullptr;
  int32_t declareDeadwood = 0;
  std::string _sparkPrefeb = "Gin_RoundUISpark";
  qm::Node* _sparkParent = nullptr;
  bool isGin = false;
  bool isUndercut = false;
  std::vector<Gin_RoundCell*> tmpList;
  int32_t declareIndex = 0;
  Gin_RoundCell* _targetCell = nullptr;

  Gin_RoundUI();
  ~Gin_RoundUI() override;

  // The table this screen settles; when none is given, the open table.
  void UseTable(std::unique_ptr<GinRoundTable> table);
  GinRoundTable* table() const { return table_.get(); }

  // The round winner's row is lit in this colour once the round is scored.
  qm::Color winnerRowTint{0.35f, 0.27f, 0.13f, 0.94f};

  // Fields: "roundCellPrefeb", "sparkPrefeb", "winnerRowTint".
  void Configure(const qm::Json& fields);
  void OnCreated() override;
  void OnStart() override;
  void OnDestroyed() override;

  qm::Sequence NewRound();
  qm::Sequence FinaldeadWood(Gin_RoundCell* init, Gin_RoundCell* target, float time);
  static int FindMinDeadwood(const std::vector<Gin_RoundCell*>& rows);
  void ValueUpdateAlpha(float alpha);
  void OnResultBtnClick(const std::string& command);
  void Onclose();
  void CloseScreen();
  // Ends the match once the round's winner has reached the target: the payout, the statistics
  // and the robots' totals, settled at once so that closing the app on the last settlement
  // loses nothing.
  void MatchEnd();
  // The result screen over this one; shown again when it was put aside to study the round.
  void ShowResult();

  // The last scoring, for the driver and tests; empty deadwoods before the rows are scored.
  const qm::RoundScore& score() const { return score_; }
  qm::Json DescribeState() const;

 private:
  qm::Sequence Opening();
  void BuildRows();
  Gin_RoundCell& AddRow(int seat);
  void ScoreRows();
  void ShowBonus(int labelIndex);
  // Keeps the round with its deal number in the recent-games list.
  void RememberDeal();

  std::unique_ptr<GinRoundTable> table_;
  bool doubled_ = false;
  bool closing_ = false;
  qm::RoundScore score_;
  qm::MatchPayout payout_;
  qm::Node* result_ = nullptr;
};
