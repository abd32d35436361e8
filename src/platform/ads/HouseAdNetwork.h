#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/TaskThread.h"

namespace qm {

// The desktop's rewarded-video network: a house network whose inventory is an asset
// (ads/house_inventory.json) mapping ad unit identifiers to short house videos. It behaves as a
// phone's ads SDK does where the app can tell: loads take a moment and may fail with a reason,
// an ad shows once, and every event arrives on the network's own thread.

struct AdRequest {
  std::vector<std::string> keywords;
  std::map<std::string, std::string> extras;
};

struct AdReward {
  double amount = 0;
  std::string type;
};

// One house video: what the full-screen card shows and what watching it to the end earns.
struct HouseVideo {
  std::string unitId;
  std::string title;
  std::string tip;
  std::string art;
  int seconds = 5;
  AdReward reward;
};

class HouseAdNetwork;

// A rewarded ad for one unit identifier. Handlers run on the network's thread, one at a time,
// never after Unsubscribe() has returned.
class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
 public:
  struct Handlers {
    std::function<void(const AdReward&)> earned;
    std::function<void()> closed;
    std::function<void(const std::string& message)> failedToLoad;
  };

  const std::string& unitId() const { return unitId_; }
  void Subscribe(Handlers handlers);
  void Unsubscribe();
  void Load(const AdRequest& request);
  bool IsLoaded() const { return loaded_; }
  // Main thread: puts the video on screen; false when it is not loaded or one is already
  // playing.
  bool Show();

 private:
  friend class HouseAdNetwork;
  RewardedAd(HouseAdNetwork& network, std::string unitId)
      : network_(network), unitId_(std::move(unitId)) {}
  template <typename Call>
  void Notify(Call call);

  HouseAdNetwork& network_;
  const std::string unitId_;
  std::mutex handlersMutex_;
  Handlers handlers_;
  std::atomic<bool> loaded_{false};
  std::atomic<bool> loading_{false};
  HouseVideo video_;
};

class HouseAdNetwork {
 public:
  // The identifiers the network publishes for testing, one per ad kind; each always fills.
  static constexpr const char* kTestAppOpen = "house-test-app-open";
  static constexpr const char* kTestBanner = "house-test-banner";
  static constexpr const char* kTestInterstitial = "house-test-interstitial";
  static constexpr const char* kTestRewarded = "house-test-rewarded";
  static constexpr const char* kTestNative = "house-test-native";
  static constexpr const char* kVideoTemplate = "HouseVideo";

  static HouseAdNetwork& Instance();
  HouseAdNetwork();
  ~HouseAdNetwork();

  // Reads the inventory asset (once) and reports completion on the network's thread.
  void Initialize(std::function<void()> done);
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId);

  // Replaces the inventory from JSON text: {"units": {"<id>": {"title", "tip", "art",
  // "seconds", "reward": {"amount", "type"}}}}. False with the reason when it is not one.
  bool LoadInventory(const std::string& json, std::string& error);
  // How long a load takes before it answers.
  void SetLoadLatency(std::chrono::milliseconds latency) { latency_ = latency; }

  // Called by the on-screen player when its video ends or is closed.
  void VideoFinished(const std::shared_ptr<RewardedAd>& ad, bool watchedToTheEnd);

  // At the app's end: events waiting are dropped and none is posted after this returns. Start
  // takes them again.
  void Stop() { events_.Stop(); }
  void Start() { events_.Start(); }

 private:
  friend class RewardedAd;
  void Post(std::chrono::milliseconds delay, std::function<void()> task);
  bool Lookup(const std::string& unitId, HouseVideo& out, std::string& why);
  void EnsureInventory();

  std::mutex mutex_;  // the inventory
  bool inventoryRead_ = false;
  std::map<std::string, HouseVideo> inventory_;
  std::atomic<std::chrono::milliseconds> latency_{std::chrono::milliseconds(40)};
  TaskThread events_;  // last: its tasks use everything above
};

}  // namespace qm
