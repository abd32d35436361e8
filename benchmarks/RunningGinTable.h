#pragma once

// A three-player Gin table running headless in this process, for benchmarks: the user's side is
// played the simplest way, round after round.

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "core/CoreRegistration.h"
#include "core/state/GS.h"
#include "engine/core/Random.h"
#include "engine/input/EventSystem.h"
#include "engine/resources/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/UiComponents.h"
#include "gin/table/GinTableRegistry.h"
#include "gin/table/Gin_PlayUI.h"
#include "gin/views/Gin_CardCell.h"
#include "platform/Paths.h"
#include "platform/PlayerPrefs.h"
#include "shared/Alert_UI.h"

namespace bench {

constexpr float kFrame = 1.f / 60;

// Plays the user's side the simplest way: pass while it may, else draw and throw the card a
// declaration would drop; a finished or abandoned round is followed by the next one.
inline void PlayUser(Gin_PlayUI& table) {
  if (Alert_UI* alert = table.node().GetComponentInChildren<Alert_UI>()) {
    if (!alert->closing()) alert->OnAlertBtnClick("continue");
    return;
  }
  if (table.roundDeclare >= 0 && table.UserCards.empty() && !table.isDistributing) {
    table.StartGameRound();
    return;
  }
  if (!table.userTurn || table.isDistributing || !qm::EventSystem::Current()) return;
  if (table.IsTableButtonShown(0)) {
    table.OnGamesOptions("pass");
  } else if (!table.cardTaken) {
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

class RunningTable {
 public:
  RunningTable() {
    dir_ = std::filesystem::temp_directory_path() / ("qm-gin-bench-" + std::to_string(::getpid()));
    qm::Paths::Init(dir_.string());
    qm::Assets::SetRoot(QM_ASSET_DIR);
    qm::Assets::SetArtRoot(QM_ART_DIR);
    qm::PlayerPrefs::Instance().Open(qm::Paths::DataDir());
    qm::RegisterUiComponents();
    RegisterCore();
    RegisterGinTable();
    RegisterAlert();
    qm::Random::Seed(17);
    world_ = std::make_unique<qm::World>();
    world_->sceneRoot().CreateChild("GS").AddComponent<GS>();
    world_->Step(kFrame);
    GS& gs = *GS::Inst;
    gs._gameMode = GameMode::ginrummy;
    gs.totalPlayer = 3;
    gs.boot_amount = 500;
    gs.betPoint = 150;
    gs.LoadPlayScene();
    for (int frame = 0; frame < 600; ++frame) Frame();  // past the boot and the first deal
  }

  ~RunningTable() {
    world_.reset();
    qm::PlayerPrefs::Instance().Close();
    std::filesystem::remove_all(dir_);
  }

  void Frame() {
    if (Gin_PlayUI::Inst) PlayUser(*Gin_PlayUI::Inst);
    world_->Step(kFrame);
  }

  int rounds() const { return GS::Inst->roundNumber; }
  qm::World& world() { return *world_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<qm::World> world_;
};

}  // namespace bench
