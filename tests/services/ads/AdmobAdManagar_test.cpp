/*
 * Exercises rewarded-ad loading, fallback and payout against the house ad network, with the config
 * handed straight to OnConfigAnswer. A test answers a config, steps frames until the expected unit
 * set reports itself loaded, then shows or finishes a video and looks at the callback, the
 * described state and the log. The network answers on its own thread while the client acts as
 * frames step, so waiting needs both frames and real time. The inventory must be in place before a
 * config names its units.
 */
#include "services/ads/AdmobAdManagar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/ui/UiComponents.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/PlatformPump.h"
#include "platform/ads/HouseVideoPlayer.h"
#include "services/ServicesRegistration.h"
#include "support/AppWorld.h"

namespace {

// An identifier missing from this list, such as "nope" or "x", fails to load, and the fallback
// cases rest on that. The rewards differ, so a log line with "5 spins" can only come from unit-b.
constexpr const char* kInventory = R"({"units": {
  "unit-a": {"title": "A", "tip": "a", "seconds": 2, "reward": {"amount": 1, "type": "coins"}},
  "unit-b": {"title": "B", "tip": "b", "seconds": 2, "reward": {"amount": 5, "type": "spins"}},
  "house-test-rewarded": {"title": "T", "seconds": 1, "reward": {"amount": 10, "type": "coins"}}
}})";

// Matches the text anywhere in a line, not just at its start, so "event received" also counts
// "event received1". Callers take a count before acting and compare the difference, which leaves
// out lines logged earlier.
int CountLines(const std::string& prefix) {
  auto lines = qm::Log::Recent();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.find(prefix) != std::string::npos;
  }));
}

// The transport succeeded whatever the body holds, so a bad body tests the parsing and not the
// HTTP error path.
qm::HttpResult Answer(const std::string& body) {
  qm::HttpResult result;
  result.ok = true;
  result.status = 200;
  result.body = body;
  return result;
}

class AdmobAdManagarTest : public testsupport::AppWorldTest {
 protected:
  // Component types are registered and the inventory is loaded before the world starts; the client
  // is created last, once the pump is installed.
  void SetUp() override {
    AppWorldTest::SetUp();
    qm::Log::SetEcho(false);
    qm::RegisterUiComponents();
    RegisterServices();
    std::string error;
    ASSERT_TRUE(qm::HouseAdNetwork::Instance().LoadInventory(kInventory, error)) << error;
    qm::HouseAdNetwork::Instance().SetLoadLatency(std::chrono::milliseconds(1));
    StartWorld();
    qm::PlatformPump::Install(world().persistentRoot());
    client = &world().persistentRoot().CreateChild("Ads").AddComponent<AdmobAdManagar>();
  }
  void TearDown() override {
    StopWorld();
    qm::Log::SetEcho(true);
    AppWorldTest::TearDown();
  }
  // Frames run until it holds, with the network's thread given real time to answer.
  bool Until(const std::function<bool()>& holds) {
    // Gives up after 2000 frames, at least two seconds of real time. The condition is tested
    // before stepping, so one that already holds costs no frame; a caller must therefore wait for
    // something that stale state cannot satisfy.
    for (int frame = 0; frame < 2000; ++frame) {
      if (holds()) return true;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return holds();
  }
  // A null loadedSet becomes -1, because 0 is a real set.
  int LoadedSet() const {
    const qm::Json set = client->DescribeState()["loadedSet"];
    return set.is_null() ? -1 : set.get<int>();
  }

  AdmobAdManagar* client = nullptr;
};

TEST_F(AdmobAdManagarTest, FallsBackToTheNextSetAndStopsAfterTheLastOneGiven) {
  struct Case {
    const char* config;
    int expectedSet;
    int failures;
  };
  // One client runs through all the cases. The expected sets go 0, 1, 2, so a set left loaded by
  // the previous case cannot end the wait early. In the third case "x" and "y" each log a failure
  // before unit-a loads as set 2. In the fourth only set 0 is named, so its single failure must
  // end the search.
  for (const Case& c :
       {Case{R"({"rewarded":"unit-a"})", 0, 0},
        Case{R"({"rewarded":"nope","rewarded_1":"unit-b"})", 1, 1},
        Case{R"({"rewarded":"x","rewarded_1":"y","rewarded_2":"unit-a"})", 2, 2},
        Case{R"({"rewarded":"only-this-fails"})", -1, 1}, Case{R"(not json)", -1, 1}}) {
    const int before = CountLines("HandleRewardedAdFaildToLoad to present the ad (reason: ");
    client->OnConfigAnswer(Answer(c.config));
    if (c.expectedSet >= 0) {
      ASSERT_TRUE(Until([&] { return LoadedSet() == c.expectedSet; })) << c.config;
    } else {
      // No set will load here, so the failure line is what marks the end of the attempt.
      ASSERT_TRUE(Until([&] {
        return CountLines("HandleRewardedAdFaildToLoad") - before == c.failures;
      })) << c.config;
      // Half a second more of frames lets an unwanted further attempt show up in the exact count
      // below. The ad loaded by the third case must be gone as well.
      StepFor(0.5f);
      EXPECT_FALSE(client->isAdmob_RewardAdLoaded()) << c.config;
    }
    EXPECT_EQ(CountLines("HandleRewardedAdFaildToLoad to present the ad (reason: ") - before,
              c.failures)
        << c.config;
  }
}

TEST_F(AdmobAdManagarTest, AWatchedVideoPaysOnceOnTheMainThreadAndTheSetReloads) {
  client->OnConfigAnswer(Answer(R"({"rewarded":"nope","rewarded_1":"unit-b","counter":"4",
                                    "RuleURL":"https:\/\/rules.example\/gin"})"));
  // The counter came as the string "4" and must arrive as a number.
  EXPECT_EQ(client->interstitialAdsCount, 4);
  ASSERT_TRUE(Until([&] { return LoadedSet() == 1; }));
  // The digit in these texts is the set: set 1 logs "Rewarded1" and "received1", while set 0 logs
  // no digit.
  const int rewardedBefore = CountLines("HandleRewardedAdRewarded1 event received for 5 spins");
  const int closedBefore = CountLines("HandleRewardedAdClosed event received1");
  const auto mainThread = std::this_thread::get_id();
  int paid = 0;
  bool onMain = true;
  ASSERT_TRUE(client->ShowRewardBasedVideo([&] {
    ++paid;
    onMain = onMain && std::this_thread::get_id() == mainThread;
  }));
  EXPECT_TRUE(qm::HouseVideoPlayer::Playing());
  EXPECT_FALSE(client->isAdmob_RewardAdLoaded());  // a video shows once
  // Waiting for the payment as well as the set ensures the video has run to its end before the
  // reload is accepted.
  ASSERT_TRUE(Until([&] { return paid > 0 && LoadedSet() == 1; }));
  // Frames after the payment give a second one the chance to appear before the count is checked.
  StepFor(0.5f);
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(onMain);
  EXPECT_EQ(CountLines("HandleRewardedAdRewarded1 event received for 5 spins") - rewardedBefore, 1);
  EXPECT_EQ(CountLines("HandleRewardedAdClosed event received1") - closedBefore, 1);
  EXPECT_FALSE(qm::HouseVideoPlayer::Playing());
}

TEST_F(AdmobAdManagarTest, AVideoClosedBeforeItsEndPaysNothingAndReloads) {
  client->OnConfigAnswer(Answer(R"({"rewarded":"unit-a"})"));
  ASSERT_TRUE(Until([&] { return LoadedSet() == 0; }));
  const int closedBefore = CountLines("HandleRewardedAdClosed event received");
  int paid = 0;
  ASSERT_TRUE(client->ShowRewardBasedVideo([&] { ++paid; }));
  // unit-a runs for 2 seconds, so after 0.5 the video is still playing and the close comes before
  // its end.
  StepFor(0.5f);
  ASSERT_NE(world().persistentRoot().FindDeep("CloseButton"), nullptr);
  world().persistentRoot().FindDeep("HouseVideo")->GetComponent<qm::HouseVideoPlayer>()->Close();
  ASSERT_TRUE(Until([&] { return LoadedSet() == 0; }));
  // Three seconds outlast the whole video, so a reward still pending after the close would have
  // been paid by now.
  StepFor(3.f);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(CountLines("HandleRewardedAdClosed event received") - closedBefore, 1);
}

TEST_F(AdmobAdManagarTest, TwoRewardsBeforeAFrameAreOneHandOver) {
  client->OnConfigAnswer(Answer(R"({"rewarded":"unit-a"})"));
  ASSERT_TRUE(Until([&] { return LoadedSet() == 0; }));
  const int before = CountLines("HandleRewardedAdRewarded event received for 1 coins");
  int paid = 0;
  // Set directly because this test never shows a video: it reports the ad finished to the network
  // itself.
  client->onRewardCompletCallback = [&] { ++paid; };
  auto ad = client->_rewardedAd[0];
  qm::HouseAdNetwork::Instance().VideoFinished(ad, true);
  qm::HouseAdNetwork::Instance().VideoFinished(ad, true);
  auto rewarded = [&] {
    return CountLines("HandleRewardedAdRewarded event received for 1 coins") - before;
  };
  // Sleeps without stepping a frame. Until would run frames between the two rewards and could hand
  // them over separately, which is not the case under test.
  for (int i = 0; i < 1000 && rewarded() < 2; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(rewarded(), 2);
  // The second frame shows that nothing is left over to pay after the first.
  Step();
  Step();
  EXPECT_EQ(paid, 1);
}

TEST_F(AdmobAdManagarTest, NothingLoadedShowsNothingAndStartsLoadingSetZero) {
  client->OnConfigAnswer(Answer(R"({"rewarded":"unit-a"})"));
  // Read before any frame has run since the config came, while the load has not yet reached the
  // client.
  ASSERT_TRUE(client->DescribeState()["loadedSet"].is_null());
  EXPECT_FALSE(client->ShowRewardBasedVideo([] {}));
  ASSERT_TRUE(Until([&] { return LoadedSet() == 0; }));
}

TEST_F(AdmobAdManagarTest, TestModeUsesTheNetworksTestIdentifiersAndRequest) {
  client->isTesting = true;
  client->OnConfigAnswer(Answer(R"({"rewarded":"unit-a"})"));
  // The config names only set 0, yet set 2 has an identifier too: in test mode it comes from the
  // network, not from the body.
  EXPECT_EQ(client->unitIds[2].reward, qm::HouseAdNetwork::kTestRewarded);
  EXPECT_EQ(client->CreateAdRequest().extras.at("color_bg"), "9B30FF");
  ASSERT_TRUE(Until([&] { return LoadedSet() == 0; }));
}

TEST_F(AdmobAdManagarTest, ATransportErrorOrAnOversizedAnswerLoadsNothing) {
  qm::HttpResult refused;
  refused.error = "Connection refused";
  // The long value alone fills kMaxBodyBytes and the JSON around it goes past the limit. The body
  // is otherwise valid, so its size is the only ground for refusal.
  for (const qm::HttpResult& result :
       {refused, Answer("{\"rewarded\":\"" + std::string(AdsData::kMaxBodyBytes, 'a') + "\"}")}) {
    const int before = CountLines("Post Error");
    const int posted = CountLines("Post successfully");
    client->OnConfigAnswer(result);
    EXPECT_EQ(CountLines("Post Error") - before, 1);
    EXPECT_EQ(client->DescribeState()["config"], "error");
    EXPECT_EQ(CountLines("Post successfully"), posted);
  }
  StepFor(0.5f);
  EXPECT_FALSE(client->isAdmob_RewardAdLoaded());
}

}  // namespace
