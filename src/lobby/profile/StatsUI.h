#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/KeyInput.h"
#include "engine/scene/Component.h"

namespace qm {
class Node;
class Text;
}  // namespace qm

// The profile's statistics: games, wins, losses and win rate of each game, the hints used, and a
// chart of the chips after each of the last games, drawn as bars. Opened by the profile's "stats"
// button; the back key or "closeStats" destroys it.
class StatsUI : public qm::Component, public qm::KeyHandler {
 public:
  static StatsUI* Inst;
  static constexpr const char* kTemplate = "StatsUI";

  ~StatsUI() override;
  void OnCreated() override;
  void OnDestroyed() override;
  bool OnKey(const std::string& key) override;
  qm::Json DescribeState() const;

 private:
  void ShowCounts();
  void DrawChart();

  std::vector<int64_t> balances_;
  std::vector<qm::Node*> bars_;
};

void RegisterStats();
