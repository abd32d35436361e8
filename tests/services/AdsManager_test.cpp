/*
 * Runs AdsManager as a component in a bare World, with FakeVideos in place of an ad network. A
 * reward travels from showRewardAd into the fake's stored callback, and from Earn back to the
 * manager's handler. Startup needs a world step, while placement and banner calls are checked
 * straight after they return. The reachability override and the log outlive a single test, so the
 * first is reset and only the newest lines of the second are read.
 */
#include "services/ads/AdsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scene/SplashUI.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "platform/Log.h"
#include "platform/Reachability.h"

namespace {

// A network client with a scripted video: Show hands back the reward callback, Earn fires it.
class FakeVideos : public RewardedVideoClient {
 public:
  bool loaded = false;
  OnRewardedVideoCOMPLETE pending;
  bool isAdmob_RewardAdLoaded() const override { return loaded; }
  bool ShowRewardBasedVideo(OnRewardedVideoCOMPLETE onEarned) override {
    if (!loaded) return false;
    pending = std::move(onEarned);
    return true;
  }
  // Only a successful ShowRewardBasedVideo sets pending, so Earn must come after one.
  void Earn() { pending(); }
};

// Records whether the splash asked to go on, without the state object behind it.
class SplashProbe : public qm::Component {
 public:
  bool* told = nullptr;
};

TEST(AdsManager, WithoutAClientNoVideoIsAvailableAndNoHandlerRuns) {
  qm::World world;
  auto& ads = world.sceneRoot().CreateChild("Ads").AddComponent<AdsManager>();
  int rewards = 0;
  ads.onRewardCompletCallback = [&] { ++rewards; };
  EXPECT_FALSE(ads.isRewardAdAvailable());
  ads.showRewardAd();
  EXPECT_EQ(rewards, 0);
}

TEST(AdsManager, EarnedRewardReachesTheHandlerSetAtDelivery) {
  qm::World world;
  auto& ads = world.sceneRoot().CreateChild("Ads").AddComponent<AdsManager>();
  FakeVideos videos;
  ads._admob_manager = &videos;
  EXPECT_FALSE(ads.isRewardAdAvailable());
  videos.loaded = true;
  EXPECT_TRUE(ads.isRewardAdAvailable());
  std::string paid;
  ads.onRewardCompletCallback = [&] { paid += "first;"; };
  ads.showRewardAd();
  // The handler is swapped between show and earn. Only "second;" may be paid, which shows that the
  // manager looks the handler up at delivery and does not capture it when the video starts.
  ads.onRewardCompletCallback = [&] { paid += "second;"; };
  videos.Earn();
  EXPECT_EQ(paid, "second;");
}

TEST(AdsManager, SplashGoesOnAtTheEndOfTheFirstFrameWithoutNetwork) {
  qm::OverrideReachability(false);
  qm::World world;
  bool startupDone = false;
  auto& ads = world.sceneRoot().CreateChild("Ads").AddComponent<AdsManager>();
  ads.onStartupDone = [&] { startupDone = true; };
  // A single step must be enough: offline, startup may not wait for further frames.
  world.Step(1.f / 60);
  EXPECT_TRUE(startupDone);
  EXPECT_EQ(AdsManager::Inst, &ads);
  // Clears the forced offline state, which would otherwise carry over into later tests in this
  // process.
  qm::OverrideReachability(std::nullopt);
}

TEST(AdsManager, PlacementCallsCompleteAtOnce) {
  qm::World world;
  auto& ads = world.sceneRoot().CreateChild("Ads").AddComponent<AdsManager>();
  int closed = 0;
  ads.showInterstitialAd(true);  // nothing set: nothing called
  ads.OnInterstitialCloseCallback = [&] { ++closed; };
  ads.showInterstitialAd(false);
  EXPECT_EQ(closed, 1);
}

TEST(AdsManager, BannerCallsAreLoggedWithTheirArguments) {
  qm::World world;
  auto& ads = world.sceneRoot().CreateChild("Ads").AddComponent<AdsManager>();
  ads.ADMOB_ShowBanner("Top");
  ads.ADMOB_BannerVisibility(false, true);
  std::vector<std::string> lines = qm::Log::Recent();
  ASSERT_GE(lines.size(), 2u);
  // Bool arguments are logged capitalized, as False and True.
  EXPECT_EQ(lines[lines.size() - 2], "I: ADMOB_ShowBanner Top");
  EXPECT_EQ(lines.back(), "I: ADMOB_BannerVisibility False True");
}

}  // namespace
