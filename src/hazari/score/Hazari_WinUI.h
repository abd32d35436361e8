#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/state/ChipLedger.h"
#include "engine/input/KeyInput.h"
#include "engine/scene/Component.h"
#include "hazari/rules/HazariScoreSheet.h"

namespace qm {
class Image;
class Node;
class OpacityGroup;
class Text;
}  // namespace qm

// The result screen of a Hazari game: every seat's total and what it won or paid, the pot paid
// out to the winners, and the ways on: another game at the same table or the dashboard.
class Hazari_WinUI : public qm::Component, public qm::KeyHandler {
 public:
  static Hazari_WinUI* Inst;
  static constexpr float kFadeSeconds = 0.5f;

  qm::OpacityGroup* _UI = nullptr;
  qm::Node* rectTrans = nullptr;
  std::vector<qm::Image*> profileImgs;
  std::vector<qm::Text*> userNames;
  std::vector<qm::Text*> userScores;
  std::vector<qm::Text*> userChips;
  std::vector<qm::Node*> winBadges;
  bool isWin = false;

  ~Hazari_WinUI() override;

  void OpenWinUI(const HazariRules::SeatScores& totals);
  void AddWinnerchip(int index, int64_t amount, bool isMultiWinner);
  void onContinueBtnClick();
  void onExitBtnClick();
  void GotoDashboard();
  bool shown() const;

  qm::Json DescribeState() const;

  void OnCreated() override;
  void OnDestroyed() override;
  // The back key on the result screen goes to the lobby, as its "Lobby" button does: the game is
  // over, there is no table left to ask about leaving.
  bool OnKey(const std::string& key) override;

 private:
  bool opened_ = false;
  bool leaving_ = false;
  // What the seats win, gathered seat by seat and recorded as one event.
  MoneyEvent payout_ = MoneyEvent(MoneyKind::Payout).ClosesGame();
};
