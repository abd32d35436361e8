#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

using OnRewardedVideoCOMPLETE = std::function<void()>;
using OnInterstitialClose = std::function<void()>;

enum class AdsPriority : int { Admob = 0, Second = 1 };

// What the facade needs of the ad network client.
class RewardedVideoClient {
 public:
  virtual ~RewardedVideoClient() = default;
  virtual bool isAdmob_RewardAdLoaded() const = 0;
  // Shows a loaded video and returns true, or false when none is loaded. The callback runs on
  // the main thread, once per earned reward.
  virtual bool ShowRewardBasedVideo(OnRewardedVideoCOMPLETE onEarned) = 0;
};

// The app-wide entry to advertising. Only rewarded videos are ever shown; the other placements
// are calls that display nothing.
class AdsManager : public qm::Component {
 public:
  static AdsManager* Inst;
  ~AdsManager() override;

  OnRewardedVideoCOMPLETE onRewardCompletCallback;
  OnInterstitialClose OnInterstitialCloseCallback;
  RewardedVideoClient* _admob_manager = nullptr;
  AdsPriority _interstitialPriority = AdsPriority::Admob;
  AdsPriority _rewardPriority = AdsPriority::Admob;
  int clickCount = 0;

  void OnCreated() override;
  void OnStart() override;

  bool internetAvail() const;
  bool isRewardAdAvailable() const;
  void showRewardAd();
  void ADMOB_ShowBanner(const std::string& position);
  void ADMOB_BannerVisibility(bool isVisible, bool destroy);
  void showInterstitialAd(bool isMandatory);

  // Runs after the start-up step (the ad configuration request hooks in here).
  std::function<void()> onStartupDone;

 private:
  qm::Sequence StartUp();
  void OnReward_CompleteCallback();
  void OnInterstitial_CloseCallback();
};
