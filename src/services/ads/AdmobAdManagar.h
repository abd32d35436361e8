#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "platform/ads/HouseAdNetwork.h"
#include "services/ads/AdsData.h"
#include "services/ads/AdsManager.h"

namespace qm {
struct HttpResult;
}

// The ad network client behind AdsManager: fetches the remote ad configuration once per run,
// keeps a rewarded video loaded (falling back from set 0 to 1 to 2 on load failures), shows it
// when asked and hands the earned reward to the main thread once per frame.
class AdmobAdManagar : public qm::Component, public RewardedVideoClient {
 public:
  static constexpr int kSets = 3;

  // The unit identifiers of one set, as taken from the configuration.
  struct UnitIds {
    std::string appOpen, banner, interstitial, reward, native;
  };

  std::string AdsApI;
  bool isTesting = false;
  std::string IOS_openAppid, IOS_bannerid, IOS_interstialid, IOS_rewadid;
  std::array<std::shared_ptr<qm::RewardedAd>, kSets> _rewardedAd;
  std::array<UnitIds, kSets> unitIds;
  OnRewardedVideoCOMPLETE onRewardCompletCallback;
  OnInterstitialClose OnInterstitialCloseCallback;
  bool isShowingAd = false;
  double minimizedSeconds = 0;
  int interstitialAdsCount = 1;
  std::string position;
  std::atomic<bool> rewardFinish{false};
  bool insterStialClosed = false;

  // Fields: "AdsApI" (else the "AdsApI" setting), "isTesting", "IOS_*".
  void Configure(const qm::Json& fields);
  void OnCreated() override;
  void OnUpdate() override;
  void OnDestroyed() override;

  // The configuration request; the facade starts it after its start-up step.
  qm::Sequence GetAdsIDs(std::string url);
  bool isAdmob_RewardAdLoaded() const override;
  bool ShowRewardBasedVideo(OnRewardedVideoCOMPLETE callback) override;
  qm::AdRequest CreateAdRequest() const;

  // What GetAdsIDs does with the answer (or the bundled file's text).
  void OnConfigAnswer(const qm::HttpResult& result);

  qm::Json DescribeState() const;
  static AdmobAdManagar* Inst;

 private:
  void TakeUnitIds(const AdsData& data);
  void LoadRewarded(int set);
  void HandleFailedToLoad(int set, const std::string& message);
  void HandleClosed(int set);
  // Runs job on the main thread, unless this client is gone by then.
  void OnMain(std::function<void(AdmobAdManagar&)> job);

  std::string configState_ = "pending";
  std::string configError_;
  bool answered_ = false;
  qm::Json lastLoadFailure_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
