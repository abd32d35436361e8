#pragma once

#include <cstdint>
#include <functional>

#include "core/state/GameEnums.h"
#include "core/state/QuestRecords.h"

// What the Hazari table asks of services that sit above it (quests, ads).
// Start-up wires them; an unset hook does nothing, so a table runs alone in tests.
struct HazariTableHooks {
  // Quest progress: UpdateQuest(type, value, tableType) of the quest manager.
  static std::function<void(QuestType, int64_t, GameMode)> updateQuest;
  static std::function<void()> showBanner;
  static std::function<void(bool isVisible, bool destroy)> bannerVisibility;
  static std::function<void(bool isMandatory)> interstitial;

  static void UpdateQuest(QuestType type, int64_t value, GameMode mode) {
    if (updateQuest) updateQuest(type, value, mode);
  }
  static void ShowBanner() {
    if (showBanner) showBanner();
  }
  static void BannerVisibility(bool isVisible, bool destroy) {
    if (bannerVisibility) bannerVisibility(isVisible, destroy);
  }
  static void ShowInterstitialAd(bool isMandatory) {
    if (interstitial) interstitial(isMandatory);
  }
};
