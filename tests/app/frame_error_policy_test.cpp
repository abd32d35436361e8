#include "app/FrameErrorPolicy.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/resources/Assets.h"
#include "platform/Log.h"
#include "support/AppWorld.h"

namespace {

// Throws from its update on the frames it is told to.
class Faulty : public qm::Component {
 public:
  int failuresLeft = 0;
  bool assetFault = false;
  int updates = 0;
  void OnUpdate() override {
    ++updates;
    if (failuresLeft == 0) return;
    if (failuresLeft > 0) --failuresLeft;
    if (assetFault) throw qm::AssetError("Broken.json: not valid JSON");
    throw std::runtime_error("boom");
  }
};

class AppErrorPolicyTest : public testsupport::AppWorldTest {
 protected:
  void SetUp() override {
    AppWorldTest::SetUp();
    // The child shares this test's data folder, so what it saved can be read here.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The deaths are read from what the app writes to stderr; an in-process run of the quiet app
    // (the fuzz loops) may have turned that echo off.
    qm::Log::SetEcho(true);
    FrameErrorPolicy::Install();
  }
  void TearDown() override {
    qm::SetCallbackErrorHandler(nullptr);
    AppWorldTest::TearDown();
  }
  Faulty& AddFaulty() { return world().sceneRoot().CreateChild("Bad").AddComponent<Faulty>(); }
};

TEST_F(AppErrorPolicyTest, AThrowIsLoggedWithWhatRanTheGameIsSavedAndPlayGoesOn) {
  GS& gs = StartWithGameState();
  Faulty& faulty = AddFaulty();
  faulty.failuresLeft = 1;
  gs.myProfile.userChip = 4242;
  Step();
  Step();
  EXPECT_EQ(faulty.updates, 2);
  bool logged = false;
  for (const auto& line : qm::Log::Recent())
    logged =
        logged || (line.find("OnUpdate on 'Bad'") != std::string::npos &&
                   line.find("failed: boom; the game is saved and goes on") != std::string::npos);
  EXPECT_TRUE(logged);
  Prefs().WaitForWrites();
  Prefs().Close();  // no quit: only what the policy wrote is in the store
  Prefs().Open(qm::Paths::DataDir());
  EXPECT_EQ(Prefs().GetString("userChip"), "4242");
}

TEST_F(AppErrorPolicyTest, ACallbackFailingOnEveryFrameEndsTheAppCleanly) {
  EXPECT_EXIT(
      {
        StartWithGameState().myProfile.userChip = 777;
        AddFaulty().failuresLeft = -1;
        for (int frame = 0; frame < 2 * FrameErrorPolicy::kRepeatsBeforeExit; ++frame) Step();
      },
      ::testing::ExitedWithCode(FrameErrorPolicy::kExitStatus),
      "must close: OnUpdate on 'Bad'.*on every frame");
  Prefs().Close();
  Prefs().Open(qm::Paths::DataDir());
  EXPECT_EQ(Prefs().GetString("userChip"), "777");
}

TEST_F(AppErrorPolicyTest, ADamagedAssetEndsTheAppWithItsName) {
  EXPECT_EXIT(
      {
        StartWithGameState();
        Faulty& faulty = AddFaulty();
        faulty.failuresLeft = 1;
        faulty.assetFault = true;
        Step();
      },
      ::testing::ExitedWithCode(FrameErrorPolicy::kExitStatus),
      "must close: Broken.json: not valid JSON");
}

}  // namespace
