#pragma once

// A three-player Gin table running headless in this process, for benchmarks and for tests of
// whole matches: the user's side is played the simplest way, round after round.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "core/CoreRegistration.h"
#include "core/state/GS.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Random.h"
#include "engine/input/EventSystem.h"
#include "engine/resources/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "gin/table/GinTableRegistry.h"
#include "gin/table/Gin_PlayUI.h"
#include "gin/views/Gin_CardCell.h"
#include "platform/Paths.h"
#include "platform/PlayerPrefs.h"
#include "shared/Alert_UI.h"

namespace bench {

// The table is played round after round, alone: the settlement screen takes itself away as soon
// as the table has made it, and the table clears the round as it does after the screen.
class RoundScreenStandIn : public qm::Component {
 public:
  void OnCreated() override { node().Destroy(); }
};

// Plays the user's side the simplest way: pass while it may, else draw and throw the card a
// declaration would drop; a finished or abandoned round is followed by the next one; an alert
// is continued. Looks for an open alert only after the tree changed.
class UserPlayer {
 public:
  void Play(Gin_PlayUI& table) {
    if (Alert_UI* alert = OpenAlert(table)) {
      if (!alert->closing()) alert->OnAlertBtnClick("continue");
      return;
    }
    if (table.roundDeclare >= 0 && table.UserCards.empty() && !table.isDistributing()) {
      table.StartGameRound();
      return;
    }
    if (!table.userTurn() || table.isDistributing() || !qm::EventSystem::Current()) return;
    if (table.IsTableButtonShown(0)) {
      table.OnGamesOptions("pass");
    } else if (!table.cardTaken()) {
      table.OnGamesOptions("deck");
    } else {
      for (Gin_CardCell* view : table.UserCards) {
        if (view->cardName() == table._tmp_card) {
          view->ThrowCard();
          break;
        }
      }
    }
  }

 private:
  // The table opens its alerts as children of its own node.
  Alert_UI* OpenAlert(Gin_PlayUI& table) {
    if (seenEpoch_ != qm::Node::structureEpoch() || seenTable_ != &table) {
      alert_ = nullptr;
      for (const auto& child : table.node().children())
        if (child->name() == GS::Inst->alertPrefeb)
          if (auto* alert = child->GetComponent<Alert_UI>()) alert_ = alert;
      seenEpoch_ = qm::Node::structureEpoch();
      seenTable_ = &table;
    }
    return alert_;
  }

  Alert_UI* alert_ = nullptr;
  const Gin_PlayUI* seenTable_ = nullptr;
  uint64_t seenEpoch_ = ~uint64_t{0};
};

class RunningTable {
 public:
  // A table with nothing due waits for the user, who moves before every advance: a minute is
  // only a bound for a table that would never move again.
  static constexpr uint64_t kMostFramesAtOnce = 3600;

  // With skipIdle the table's quiet stretches pass without their frames being run.
  explicit RunningTable(bool skipIdle = false) {
    dir_ = std::filesystem::temp_directory_path() / ("qm-gin-bench-" + std::to_string(::getpid()));
    qm::Paths::Init(dir_.string());
    qm::Assets::SetRoot(QM_ASSET_DIR);
    qm::Assets::SetArtRoot(QM_ART_DIR);
    qm::PlayerPrefs::Instance().Open(qm::Paths::DataDir());
    qm::RegisterUiComponents();
    RegisterCore();
    RegisterGinTable();
    RegisterAlert();
    if (!qm::ComponentRegistry::Instance().Has("Gin_RoundUI"))
      qm::ComponentRegistry::Instance().Register<RoundScreenStandIn>("Gin_RoundUI");
    qm::Random::Seed(17);
    world_ = std::make_unique<qm::World>();
    backend_ = std::make_unique<qm::HeadlessBackend>(*world_);
    world_->sceneRoot().CreateChild("GS").AddComponent<GS>();
    backend_->Step();
    GS& gs = *GS::Inst;
    gs._gameMode = GameMode::ginrummy;
    gs.totalPlayer = 3;
    gs.boot_amount = 500;
    gs.betPoint = 150;
    gs.LoadPlayScene();
    backend_->setSkipIdle(skipIdle);
    // Past the boot and the first deal.
    while (backend_->frames() < kWarmUpFrames) Advance(kWarmUpFrames - backend_->frames());
  }

  ~RunningTable() {
    backend_.reset();
    world_.reset();
    qm::PlayerPrefs::Instance().Close();
    std::filesystem::remove_all(dir_);
  }

  // The user's move, if any, then one frame (passed over when quiet and skipping idle).
  void Frame() {
    PlayUserSide();
    backend_->Advance(1);
  }

  // The user's move, if any, then one frame, or (skipping idle) the quiet frames up to the next
  // that has something to do and that one, `most` frames at most. Returns the frames advanced.
  uint64_t Advance(uint64_t most = kMostFramesAtOnce) {
    PlayUserSide();
    return backend_->Advance(most);
  }

  // The user's move, if the table offers one.
  void PlayUserSide() {
    if (Gin_PlayUI::Inst) user_.Play(*Gin_PlayUI::Inst);
  }

  int rounds() const { return GS::Inst->roundNumber; }
  qm::World& world() { return *world_; }
  qm::HeadlessBackend& backend() { return *backend_; }

 private:
  static constexpr uint64_t kWarmUpFrames = 600;

  std::filesystem::path dir_;
  std::unique_ptr<qm::World> world_;
  std::unique_ptr<qm::HeadlessBackend> backend_;
  UserPlayer user_;
};

}  // namespace bench
