/*
 * Serves rewarded video ads from a JSON inventory and reports their events through a task thread.
 * A load posts a delayed lookup: a hit stores the video in the ad and marks it loaded, a miss
 * calls the failure handler. Showing the ad passes that video to the player, which reports back
 * through VideoFinished, and this posts the earned and closed handlers. One mutex guards the
 * inventory, read on first need, and each ad guards its handlers with its own.
 */
#include "platform/ads/HouseAdNetwork.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "platform/Log.h"
#include "platform/ads/HouseVideoPlayer.h"

namespace qm {

namespace {

constexpr const char* kInventoryAsset = "ads/house_inventory.json";

bool IsTestUnit(const std::string& unitId) {
  for (const char* test : {HouseAdNetwork::kTestAppOpen, HouseAdNetwork::kTestBanner,
                           HouseAdNetwork::kTestInterstitial, HouseAdNetwork::kTestRewarded,
                           HouseAdNetwork::kTestNative})
    if (unitId == test) return true;
  return false;
}

}  // namespace

// --- RewardedAd ----------------------------------------------------------------------------------

void RewardedAd::Subscribe(Handlers handlers) {
  std::lock_guard lock(handlersMutex_);
  handlers_ = std::move(handlers);
}

void RewardedAd::Unsubscribe() {
  std::lock_guard lock(handlersMutex_);
  handlers_ = {};
}

template <typename Call>
void RewardedAd::Notify(Call call) {
  // Held while the handler runs, so Unsubscribe waits for it to return. A handler must not call
  // Subscribe or Unsubscribe on its own ad, as the mutex is not recursive.
  std::lock_guard lock(handlersMutex_);
  call(handlers_);
}

void RewardedAd::Load(const AdRequest& /*request*/) {
  // The exchange lets just one of several concurrent calls post a load.
  if (loaded_ || loading_.exchange(true)) return;
  // Weak, so that a waiting load does not keep a dropped ad alive.
  std::weak_ptr<RewardedAd> weak = shared_from_this();
  network_.Post(network_.latency_.load(), [this, weak] {
    auto self = weak.lock();
    if (!self) return;
    HouseVideo video;
    std::string why;
    const bool found = network_.Lookup(unitId_, video, why);
    // Cleared before the handlers run, so a failedToLoad handler can call Load again at once.
    loading_ = false;
    if (!found) {
      Notify([&why](Handlers& h) {
        if (h.failedToLoad) h.failedToLoad(why);
      });
      return;
    }
    // Written before loaded_ is set, so whoever sees the flag also sees the complete video.
    video_ = video;
    loaded_ = true;
  });
}

bool RewardedAd::Show() {
  if (!loaded_ || HouseVideoPlayer::Playing()) return false;
  loaded_ = false;  // an ad shows once
  return HouseVideoPlayer::Play(video_, shared_from_this());
}

// --- HouseAdNetwork ------------------------------------------------------------------------------

HouseAdNetwork& HouseAdNetwork::Instance() {
  static HouseAdNetwork network;
  return network;
}

HouseAdNetwork::HouseAdNetwork() : events_("House ads") {}

HouseAdNetwork::~HouseAdNetwork() = default;

void HouseAdNetwork::Initialize(std::function<void()> done) {
  EnsureInventory();
  Post(std::chrono::milliseconds(0), [done = std::move(done)] {
    if (done) done();
  });
}

std::shared_ptr<RewardedAd> HouseAdNetwork::CreateRewardedAd(const std::string& unitId) {
  // The constructor is private and open to this class as a friend, which std::make_shared is not.
  return std::shared_ptr<RewardedAd>(new RewardedAd(*this, unitId));
}

bool HouseAdNetwork::LoadInventory(const std::string& json, std::string& error) {
  // With exceptions off, bad JSON comes back as a discarded value.
  const auto root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("units") ||
      !root["units"].is_object()) {
    error = "the inventory is not an object with \"units\"";
    return false;
  }
  std::map<std::string, HouseVideo> units;
  for (const auto& [unitId, entry] : root["units"].items()) {
    if (!entry.is_object()) continue;
    HouseVideo video;
    video.unitId = unitId;
    video.title = entry.value("title", "Quillmoor");
    video.tip = entry.value("tip", "");
    video.art = entry.value("art", "UI/icon");
    // Kept within 1 to 30: 0 becomes 1 and 45 becomes 30.
    video.seconds = std::clamp(entry.value("seconds", 5), 1, 30);
    if (auto reward = entry.find("reward"); reward != entry.end() && reward->is_object()) {
      video.reward.amount = reward->value("amount", 1.0);
      video.reward.type = reward->value("type", "coins");
    }
    units.emplace(unitId, std::move(video));
  }
  // Locked only for the swap: the new inventory is complete by now, and a refused text has left
  // the old one in place.
  std::lock_guard lock(mutex_);
  inventory_ = std::move(units);
  inventoryRead_ = true;
  return true;
}

void HouseAdNetwork::EnsureInventory() {
  {
    // Released before LoadInventory, which takes the same mutex. A failed read leaves
    // inventoryRead_ false, so the next call tries again.
    std::lock_guard lock(mutex_);
    if (inventoryRead_) return;
  }
  std::string error;
  const auto text = Resources::LoadText(kInventoryAsset);
  if (!text || !LoadInventory(*text, error))
    Log::Warn(std::string("House ad network: no inventory (") + (text ? error : "missing") + ")");
}

bool HouseAdNetwork::Lookup(const std::string& unitId, HouseVideo& out, std::string& why) {
  EnsureInventory();
  std::lock_guard lock(mutex_);
  if (unitId.empty()) {
    why = "Invalid request: the ad unit id is empty";
    return false;
  }
  auto it = inventory_.find(unitId);
  // A test unit without an entry of its own borrows the rewarded test unit's video.
  if (it == inventory_.end() && IsTestUnit(unitId)) it = inventory_.find(kTestRewarded);
  if (it == inventory_.end()) {
    why = "No fill: the house network has no ad for unit " + unitId;
    return false;
  }
  out = it->second;
  return true;
}

void HouseAdNetwork::VideoFinished(const std::shared_ptr<RewardedAd>& ad, bool watchedToTheEnd) {
  const AdReward reward = ad->video_.reward;
  // The task owns a share of the ad, which keeps it alive until its handlers have run; earned
  // comes before closed.
  Post(std::chrono::milliseconds(0), [ad, watchedToTheEnd, reward] {
    ad->Notify([&](RewardedAd::Handlers& h) {
      if (watchedToTheEnd && h.earned) h.earned(reward);
      if (h.closed) h.closed();
    });
  });
}

void HouseAdNetwork::Post(std::chrono::milliseconds delay, std::function<void()> task) {
  events_.PostAfter(delay, std::move(task));
}

}  // namespace qm
