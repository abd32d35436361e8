#pragma once

// A headless app for controller tests: a fresh data folder per test, the shipped assets and art,
// the preference store, a silent sound player and a World to step.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/state/GS.h"
#include "engine/resources/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "platform/Audio.h"
#include "platform/Paths.h"
#include "platform/PlayerPrefs.h"

namespace testsupport {

class AppWorldTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60;

  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parametrised names hold '/'; as path separators they would leave folders behind.
    std::string name = "qm-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" +
                       std::to_string(::getpid());
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir_);
    qm::Paths::Init(dir_.string());
    qm::Assets::SetRoot(QM_ASSET_DIR);
    qm::Assets::SetArtRoot(QM_ART_DIR);
    qm::AudioOptions silent;
    silent.forceSilent = true;
    qm::AudioPlayer::Instance().Init(silent);
    Prefs().Open(qm::Paths::DataDir());
  }

  void TearDown() override {
    StopWorld();
    Prefs().Close();
    std::filesystem::remove_all(dir_);
  }

  static qm::PlayerPrefs& Prefs() { return qm::PlayerPrefs::Instance(); }

  qm::World& StartWorld() {
    world_ = std::make_unique<qm::World>();
    return *world_;
  }
  // A World holding the game state as the splash scene leaves it, after its first frame.
  GS& StartWithGameState() {
    StartWorld().sceneRoot().CreateChild("GS").AddComponent<GS>();
    Step();
    return *GS::Inst;
  }
  // Quits the World the way the platform does (which saves) and drops it.
  void StopWorld() {
    if (!world_) return;
    world_->SendAppQuitting();
    world_.reset();
  }
  qm::World& world() { return *world_; }

  void Step(float seconds = kFrame) { world_->Step(seconds); }
  void StepFor(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) Step();
  }
  bool StepUntil(const std::function<bool()>& holds, float maxSeconds) {
    for (float t = 0; t < maxSeconds; t += kFrame) {
      if (holds()) return true;
      Step();
    }
    return holds();
  }

  std::filesystem::path dir_;
  std::unique_ptr<qm::World> world_;
};

}  // namespace testsupport
