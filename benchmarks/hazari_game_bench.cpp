// A whole Hazari game at the table scene, headless and in process, from the lobby's Quick Play
// to the result screen: the hand is left to the 30-second timer, every round's scoreboard is
// continued at once. The figure that matters is game seconds per wall-clock second
// (game_s_per_wall_s); a game is about ten rounds, some fifteen minutes of game time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "app/AppOptions.h"
#include "app/AppSession.h"
#include "core/state/GS.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "hazari/rules/HazariLog.h"
#include "hazari/score/Hazari_SoloScoreUI.h"
#include "hazari/score/Hazari_WinUI.h"
#include "hazari/table/Hazari_PlayUI.h"
#include "platform/Paths.h"
#include "support/QuietApp.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kFrameBudget = 60 * 60 * 60;  // an hour of game time: a stuck game fails

void PrepareProcess() {
  SetHazariLogSink([](const std::string&) {});
  testsupport::PrepareQuietApp();
}

template <class Done>
int StepUntil(qm::HeadlessBackend& backend, Done done) {
  int frames = 0;
  while (!done()) {
    if (++frames > kFrameBudget) throw std::runtime_error("the game did not end");
    backend.Step(1);
  }
  return frames;
}

// Plays one game to its result screen; returns the frames it took and counts the rounds.
int PlayOneGame(qm::HeadlessBackend& backend, int& rounds) {
  GS& gs = *GS::Inst;
  gs._gameMode = GameMode::hazari;
  gs.totalPlayer = 4;
  gs.boot_amount = 500;
  gs.myProfile.userChip = 1'000'000;
  gs.LoadPlayScene();
  // The table before it, if any, shows its result until the new scene replaces it.
  int frames = StepUntil(backend, [] {
    return Hazari_PlayUI::Inst && Hazari_WinUI::Inst && !Hazari_WinUI::Inst->shown();
  });
  frames += StepUntil(backend, [&] {
    Hazari_SoloScoreUI* board = Hazari_SoloScoreUI::Inst;
    if (board && board->shown() && board->continueBtn && board->continueBtn->activeSelf() &&
        Hazari_PlayUI::Inst->inputEnabled()) {
      board->OnUIClick("next");
    }
    return Hazari_WinUI::Inst && Hazari_WinUI::Inst->shown();
  });
  rounds += GS::Inst->roundNumber;
  return frames;
}

void BM_HazariWholeGameHeadless(benchmark::State& state) {
  PrepareProcess();
  const auto folder =
      std::filesystem::temp_directory_path() / ("qm-hazari-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  qm::Paths::Init(folder.string());
  qm::Random::Seed(5);
  AppSession session(AppOptions{});
  session.Start();
  qm::HeadlessBackend backend(session.world());
  StepUntil(backend, [&] { return session.world().sceneName() == "Dashboard"; });

  int64_t frames = 0;
  int rounds = 0;
  double wall = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    frames += PlayOneGame(backend, rounds);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double games = static_cast<double>(state.iterations());
  state.counters["rounds_per_game"] = rounds / games;
  state.counters["game_s_per_game"] = static_cast<double>(frames) * kFrame / games;
  state.counters["game_s_per_wall_s"] = static_cast<double>(frames) * kFrame / wall;
  session.Stop();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HazariWholeGameHeadless)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
