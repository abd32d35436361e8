#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

// The daily launch check: whether a new calendar day has begun since the last daily offer, and
// the day of the player's streak. Lives for the whole run beside the game state.
class TimerController : public qm::Component {
 public:
  static TimerController* Inst;
  static constexpr const char* kLaunchDateKey = "LaunchDate";
  static constexpr const char* kCollectCountKey = "collectcount";

  int32_t _collectCount = 1;

  ~TimerController() override;
  void OnCreated() override;

  // True once per new calendar day; the first start of all stores today and offers nothing.
  bool isAbleToCollect();
  // The dashboard's record of today's offer.
  static void StoreLaunchDate();
};
