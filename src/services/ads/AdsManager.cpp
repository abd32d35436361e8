/*
 * Gives the game one entry point for ads and passes rewarded videos on to the client found on its
 * own node. At start it lets the splash continue first and requests the ad configuration
 * afterwards. A reward travels back from the client through OnReward_CompleteCallback to the
 * public callback, while banner calls only log.
 */
#include "services/ads/AdsManager.h"

#include "services/ads/AdmobAdManagar.h"

#include "core/scene/SplashUI.h"
#include "engine/scene/Node.h"
#include "platform/Log.h"
#include "platform/Reachability.h"

AdsManager* AdsManager::Inst = nullptr;

AdsManager::~AdsManager() {
  if (Inst == this) Inst = nullptr;
}

void AdsManager::OnCreated() {
  Inst = this;
  node().DontDestroyOnLoad();
}

// A client assigned beforehand is kept; the node is searched only when none is set.
void AdsManager::OnStart() {
  if (!_admob_manager) _admob_manager = node().GetComponent<AdmobAdManagar>();
  node().StartSequence(StartUp());
}

// The client is looked up by its concrete type because RewardedVideoClient, the type of
// _admob_manager, has no GetAdsIDs. onStartupDone runs before the request goes out.
qm::Sequence AdsManager::StartUp() {
  // The splash never waits for ads: it goes on at the end of this first frame.
  co_await qm::EndOfFrame();
  if (SplashUI::Inst) SplashUI::Inst->loadScene();
  if (onStartupDone) onStartupDone();
  // The configuration request follows, once per run.
  if (auto* client = node().GetComponent<AdmobAdManagar>())
    co_await client->GetAdsIDs(client->AdsApI);
}

bool AdsManager::internetAvail() const {
  return qm::IsNetworkReachable();
}

bool AdsManager::isRewardAdAvailable() const {
  return _admob_manager != nullptr && _admob_manager->isAdmob_RewardAdLoaded();
}

void AdsManager::showRewardAd() {
  if (!_admob_manager) return;
  // onRewardCompletCallback is read when the reward arrives, not now, so it may be set or changed
  // while the video plays.
  _admob_manager->ShowRewardBasedVideo([this] { OnReward_CompleteCallback(); });
}

void AdsManager::OnReward_CompleteCallback() {
  if (onRewardCompletCallback) onRewardCompletCallback();
}

void AdsManager::ADMOB_ShowBanner(const std::string& position) {
  qm::Log::Info("ADMOB_ShowBanner " + position);
}

void AdsManager::ADMOB_BannerVisibility(bool isVisible, bool destroy) {
  qm::Log::Info(std::string("ADMOB_BannerVisibility ") + (isVisible ? "True" : "False") + " " +
                (destroy ? "True" : "False"));
}

// With nothing to display, the close callback runs at once, before this call returns, so callers
// waiting for the close still proceed.
void AdsManager::showInterstitialAd(bool /*isMandatory*/) {
  OnInterstitial_CloseCallback();
}

// The callback stays set after it runs, so it fires again at the next call unless replaced.
void AdsManager::OnInterstitial_CloseCallback() {
  qm::Log::Info(std::string("OnInterstitial_CloseCallback ") +
                (OnInterstitialCloseCallback ? "OnInterstitialClose" : ""));
  if (OnInterstitialCloseCallback) {
    qm::Log::Info("OnInterstitial_CloseCallback 1");
    OnInterstitialCloseCallback();
  }
}
