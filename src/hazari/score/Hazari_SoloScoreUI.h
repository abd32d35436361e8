#pragma once

#include <string>
#include <vector>

#include "engine/input/KeyInput.h"
#include "engine/scene/Component.h"
#include "hazari/rules/HazariScoreSheet.h"

namespace qm {
class Image;
class Node;
class ScrollView;
class Text;
}  // namespace qm

class Hazari_RoundCell;

// The Hazari scoreboard: a row per finished round, the running totals, and after a round either
// the continue button or the countdown to the next round or to the result. It lives with the
// table scene, hidden (scale 0) until shown.
class Hazari_SoloScoreUI : public qm::Component, public qm::KeyHandler {
 public:
  static Hazari_SoloScoreUI* Inst;
  static constexpr float kWinnerCountdown = 10;

  std::string roundCell = "Hazari_RoundCell";
  std::vector<qm::Image*> profiles;
  std::vector<qm::Text*> NameTextList;
  std::vector<qm::Text*> totalScoreTextlist;
  qm::Node* Container = nullptr;
  qm::Text* continueTxt = nullptr;
  qm::Node* continueBtn = nullptr;
  qm::Node* btnClose = nullptr;
  qm::ScrollView* scroller = nullptr;
  std::vector<Hazari_RoundCell*> list;
  HazariRules::HazariScoreSheet roundScoreList;
  float _time = 0;
  bool isWinner = false;
  HazariRules::SeatScores totalScoreList{};

  ~Hazari_SoloScoreUI() override;

  void Init();
  // time -1 waits for the continue button; isOpen shows the board and records the round.
  void UpdateSoloScore(float time, bool isOpen);
  void TimerStart();
  void OnUIClick(const std::string& str);
  void OnShowScore();
  void OnHideScore();
  bool shown() const;

  qm::Json DescribeState() const;

  void OnCreated() override;
  void OnDestroyed() override;
  // The back key closes the board when it has a close button showing.
  bool OnKey(const std::string& key) override;

 private:
  void Show(bool on);
  void ShowCountdownText();
  // Hides the board, then the table declares the winner or deals the next round.
  void LeadOn();
  void RebuildRows();
  // The seats' names as the board's header shows them.
  std::vector<std::string> shownNames() const;
};
