/*
 * Turns a configuration answer into unit identifiers for three sets and loads rewarded videos from
 * them. Control runs from GetAdsIDs through OnConfigAnswer and TakeUnitIds to LoadRewarded(0);
 * after that a failed load moves on to the next set, while a closed video reloads its own. Load
 * failures and closings cross to the main thread through OnMain, whereas an earned reward only
 * raises the atomic rewardFinish, which OnUpdate turns into the callback. The shared alive_ flag
 * tells queued jobs and late answers that the component is gone.
 */
#include "services/ads/AdmobAdManagar.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/scene/SplashUI.h"
#include "core/state/GS.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Settings.h"
#include "platform/ads/HouseVideoPlayer.h"

AdmobAdManagar* AdmobAdManagar::Inst = nullptr;

namespace {

// Set 0's log lines carry no number, sets 1 and 2 theirs.
std::string SetSuffix(int set) {
  return set == 0 ? "" : std::to_string(set);
}

// Whole amounts print without decimals: 10.0 gives "10", while 2.5 gives "2.500000". The 1e15
// bound keeps the cast within the range of long long; beyond that range the conversion would be
// undefined.
std::string AmountText(double amount) {
  if (std::floor(amount) == amount && std::fabs(amount) < 1e15)
    return std::to_string(static_cast<long long>(amount));
  return std::to_string(amount);
}

bool IsWebAddress(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

void LetTheSplashGoOn() {
  if (SplashUI::Inst) SplashUI::Inst->loadScene();
}

}  // namespace

void AdmobAdManagar::Configure(const qm::Json& fields) {
  AdsApI = fields.value("AdsApI", AdsApI);
  isTesting = fields.value("isTesting", isTesting);
  IOS_openAppid = fields.value("IOS_openAppid", IOS_openAppid);
  IOS_bannerid = fields.value("IOS_bannerid", IOS_bannerid);
  IOS_interstialid = fields.value("IOS_interstialid", IOS_interstialid);
  IOS_rewadid = fields.value("IOS_rewadid", IOS_rewadid);
}

// The setting only fills in an address that is still empty, so a value from the template wins.
void AdmobAdManagar::OnCreated() {
  Inst = this;
  if (AdsApI.empty()) AdsApI = qm::Settings::Get("AdsApI");
}

// Clearing alive_ turns jobs still queued by OnMain, and a configuration answer still under way,
// into no-ops. Inst is reset only while it points here, so a newer instance keeps its place.
void AdmobAdManagar::OnDestroyed() {
  *alive_ = false;
  for (auto& ad : _rewardedAd)
    if (ad) ad->Unsubscribe();
  if (Inst == this) Inst = nullptr;
}

void AdmobAdManagar::OnMain(std::function<void(AdmobAdManagar&)> job) {
  std::weak_ptr<bool> alive = alive_;
  qm::MainThreadQueue::Instance().Post([this, alive, job = std::move(job)] {
    // Both checks count: lock() fails once the component is freed, and the flag reads false from
    // OnDestroyed on, even while the object still exists. The captured this may be used only after
    // them.
    auto still = alive.lock();
    if (still && *still) job(*this);
  });
}

// An http or https address gets a form post; any other text names a bundled file. Both ways end in
// OnConfigAnswer, which sets answered_ and so releases the wait. The bundled answer is handled
// before the wait begins, so answered_ is already true there.
qm::Sequence AdmobAdManagar::GetAdsIDs(std::string url) {
  answered_ = false;
  auto answer = [this](const qm::HttpResult& result) { OnConfigAnswer(result); };
  if (IsWebAddress(url)) {
    std::weak_ptr<bool> alive = alive_;
    qm::Http::Instance().PostForm(
        url, {{"method", "post"}, {"package_name", qm::Settings::Get("PackageName")}},
        [alive, answer](const qm::HttpResult& result) {
          auto still = alive.lock();
          if (still && *still) answer(result);
        });
  } else {
    // The configuration bundled with the app: read as an answer would be, without a request.
    qm::Log::Info("Ad configuration from the bundled " + url);
    qm::HttpResult result;
    if (auto text = qm::Resources::LoadText(url)) {
      result.ok = true;
      result.status = 200;
      result.body = std::move(*text);
    } else {
      result.error = "no bundled configuration " + url;
    }
    answer(result);
  }
  co_await qm::WaitUntil([this] { return answered_; });
}

// Only a failed request or an oversized body stops here, leaving identifiers and loaded ads as
// they were. A body that is not a JSON object goes on with AdsData's defaults:
// interstitialAdsCount becomes 0, the identifiers become empty unless isTesting is set, and
// loading still starts.
void AdmobAdManagar::OnConfigAnswer(const qm::HttpResult& result) {
  answered_ = true;
  std::string error = result.error;
  // This has to come before the log line that writes the whole body. A body of exactly 1048576
  // bytes still passes.
  if (result.ok && result.body.size() > AdsData::kMaxBodyBytes)
    error = "the answer is larger than " + std::to_string(AdsData::kMaxBodyBytes) + " bytes";
  if (!error.empty()) {
    qm::Log::Warn(error);
    qm::Log::Warn("Post Error");
    configState_ = "error";
    configError_ = error;
    LetTheSplashGoOn();
    return;
  }
  qm::Log::Info("Post successfully >>> " + result.body);
  bool isObject = false;
  const AdsData data = AdsData::Parse(result.body, &isObject);
  if (!isObject) qm::Log::Warn("The ad configuration is not a JSON object; no identifiers");
  configState_ = "loaded";
  configError_ = isObject ? "" : "not a JSON object";
  if (GS::Inst) GS::Inst->RuleURL = data.RuleURL;
  interstitialAdsCount = data.counter;
  TakeUnitIds(data);
  // All three slots are emptied because LoadRewarded(0) refills only the first; sets 1 and 2 would
  // otherwise keep ads made for the previous identifiers.
  for (auto& ad : _rewardedAd) {
    if (ad) ad->Unsubscribe();
    ad.reset();
  }
  qm::HouseAdNetwork::Instance().Initialize({});  // its completion is not needed
  LoadRewarded(0);
}

void AdmobAdManagar::TakeUnitIds(const AdsData& data) {
  if (isTesting) {
    for (UnitIds& set : unitIds)
      set = {qm::HouseAdNetwork::kTestAppOpen, qm::HouseAdNetwork::kTestBanner,
             qm::HouseAdNetwork::kTestInterstitial, qm::HouseAdNetwork::kTestRewarded,
             qm::HouseAdNetwork::kTestNative};
    return;
  }
  // The values are matched by position, so their order must stay that of UnitIds: appOpen, banner,
  // interstitial, reward, native. All are strings, so a swapped pair would still compile.
  unitIds[0] = {data.app_open_ads, data.banner_key, data.interstitial_key, data.rewarded,
                data.native_key};
  unitIds[1] = {data.app_open_ads_1, data.banner_key_1, data.interstitial_key_1, data.rewarded_1,
                data.native_key_1};
  unitIds[2] = {data.app_open_ads_2, data.banner_key_2, data.interstitial_key_2, data.rewarded_2,
                data.native_key_2};
}

qm::AdRequest AdmobAdManagar::CreateAdRequest() const {
  qm::AdRequest request;
  if (isTesting) {
    request.keywords.push_back("game");
    request.extras["color_bg"] = "9B30FF";
  }
  return request;
}

// Replaces the ad in one slot and starts loading it. set indexes both arrays unchecked, so it must
// lie between 0 and kSets - 1.
void AdmobAdManagar::LoadRewarded(int set) {
  if (auto& old = _rewardedAd[set]) old->Unsubscribe();
  auto ad = qm::HouseAdNetwork::Instance().CreateRewardedAd(unitIds[set].reward);
  _rewardedAd[set] = ad;
  // These arrive on the network's thread: the reward only raises the flag the frame reads;
  // everything else is done on the main thread.
  qm::RewardedAd::Handlers handlers;
  handlers.earned = [this, set](const qm::AdReward& reward) {
    rewardFinish = true;
    qm::Log::Info("HandleRewardedAdRewarded" + SetSuffix(set) + " event received for " +
                  AmountText(reward.amount) + " " + reward.type);
  };
  handlers.closed = [this, set] {
    OnMain([set](AdmobAdManagar& self) { self.HandleClosed(set); });
  };
  handlers.failedToLoad = [this, set](const std::string& message) {
    OnMain([set, message](AdmobAdManagar& self) { self.HandleFailedToLoad(set, message); });
  };
  // The handlers go in before the load starts, so that even an immediate outcome finds them in
  // place.
  ad->Subscribe(std::move(handlers));
  ad->Load(CreateAdRequest());
}

void AdmobAdManagar::HandleFailedToLoad(int set, const std::string& message) {
  qm::Log::Warn("HandleRewardedAdFaildToLoad to present the ad (reason: " + message + ")");
  lastLoadFailure_ = {{"set", set}, {"reason", message}};
  // If set 0 fails, set 1 is tried, then set 2; a failure of set 2 ends the chain. An empty reward
  // identifier ends it too: with none in set 1, set 2 is not tried.
  const int next = set + 1;
  if (next < kSets && !unitIds[next].reward.empty()) LoadRewarded(next);
}

// The slot that was shown is refilled, not set 0: after a video of set 1 closes, set 1 loads
// again, and only a failure there moves on to set 2.
void AdmobAdManagar::HandleClosed(int set) {
  qm::Log::Info("HandleRewardedAdClosed event received" + SetSuffix(set));
  LoadRewarded(set);
}

bool AdmobAdManagar::isAdmob_RewardAdLoaded() const {
  for (const auto& ad : _rewardedAd)
    if (ad && ad->IsLoaded()) return true;
  return false;
}

// The lowest loaded set is shown. The callback is stored only once Show succeeds, so a refused
// show leaves the earlier one in place; it then stays until the next successful show replaces it.
// With nothing loaded, a new load starts from set 0 for a later attempt.
bool AdmobAdManagar::ShowRewardBasedVideo(OnRewardedVideoCOMPLETE callback) {
  for (auto& ad : _rewardedAd) {
    if (!ad || !ad->IsLoaded()) continue;
    if (!ad->Show()) return false;
    onRewardCompletCallback = std::move(callback);
    return true;
  }
  LoadRewarded(0);
  return false;
}

// Two rewards before a frame are one hand-over: the flag is read and cleared once per frame.
void AdmobAdManagar::OnUpdate() {
  // exchange reads and clears in one step, so a reward raised on the other thread just afterwards
  // waits for the next frame instead of being lost. It runs first in the condition, so the flag is
  // cleared even when no callback is set.
  if (rewardFinish.exchange(false) && onRewardCompletCallback) onRewardCompletCallback();
}

qm::Json AdmobAdManagar::DescribeState() const {
  qm::Json sets = qm::Json::array();
  for (const UnitIds& ids : unitIds)
    sets.push_back({{"rewarded", ids.reward},
                    {"banner", ids.banner},
                    {"interstitial", ids.interstitial},
                    {"native", ids.native},
                    {"appOpen", ids.appOpen}});
  // Stays null when nothing is loaded. The is_null test keeps the first hit: with sets 1 and 2
  // loaded it reports 1, the one ShowRewardBasedVideo would try.
  qm::Json loadedSet = nullptr;
  for (int set = 0; set < kSets; ++set)
    if (_rewardedAd[set] && _rewardedAd[set]->IsLoaded() && loadedSet.is_null()) loadedSet = set;
  return {{"config", configState_},
          {"error", configError_},
          {"AdsApI", AdsApI},
          {"sets", sets},
          {"loadedSet", loadedSet},
          {"isAdmob_RewardAdLoaded", isAdmob_RewardAdLoaded()},
          {"interstitialAdsCount", interstitialAdsCount},
          {"RuleURL", GS::Inst ? GS::Inst->RuleURL : ""},
          {"lastLoadFailure", lastLoadFailure_},
          {"video", qm::HouseVideoPlayer::Describe()}};
}
