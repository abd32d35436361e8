#pragma once

#include <string>
#include <vector>

#include "engine/input/KeyInput.h"
#include "engine/scene/Component.h"
#include "services/playgames/LeaderboardRanking.h"

namespace qm {
class Node;
}

// The leaderboard screen: the user's best chip count ranked among the robots, the user's row
// highlighted. Its one button, "close", and the back key close it.
class LeaderboardUI : public qm::Component, public qm::KeyHandler {
 public:
  static constexpr const char* kTemplate = "LeaderboardUI";
  static constexpr const char* kRowTemplate = "LeaderboardRow";
  static constexpr size_t kShownRows = 8;
  static LeaderboardUI* Inst;

  ~LeaderboardUI() override;
  void OnCreated() override;
  void OnStart() override;
  void OnDestroyed() override;
  bool OnKey(const std::string& key) override;

  void Close();
  qm::Json DescribeState() const;

 private:
  void Show(int64_t userBest);

  std::vector<LeaderboardRow> rows_;
  std::vector<std::string> shownNames_;  // one per row, as its label shows it
  bool loaded_ = false;
  bool closing_ = false;
  qm::Node* rowsRoot_ = nullptr;
};
