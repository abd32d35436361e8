#pragma once

#include <utility>

#include "services/ads/AdsManager.h"

namespace testsupport {

// A rewarded video that is always loaded; Earn() reports the reward as the ad network would.
class LoadedVideo : public RewardedVideoClient {
 public:
  OnRewardedVideoCOMPLETE pending;
  bool isAdmob_RewardAdLoaded() const override { return true; }
  bool ShowRewardBasedVideo(OnRewardedVideoCOMPLETE onEarned) override {
    pending = std::move(onEarned);
    return true;
  }
  // A copy runs, so a reward that asks for the next video does not replace what is running.
  void Earn() {
    auto earned = pending;
    earned();
  }
};

}  // namespace testsupport
