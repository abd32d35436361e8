/*
 * Connects the settlement and result screens to the engine's registries. It has to run before a
 * template uses these components and before a settlement screen looks for the open table without
 * having been given one.
 */
#include "gin/round/RegisterGinRound.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/driver/StateRegistry.h"
#include "engine/scene/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "gin/round/GinRoundTable.h"
#include "gin/round/Gin_Celebration.h"
#include "gin/round/Gin_ExtraPoint.h"
#include "gin/round/Gin_RoundCardCell.h"
#include "gin/round/Gin_RoundCell.h"
#include "gin/round/Gin_RoundUI.h"
#include "gin/round/Gin_WinUI.h"
#include "gin/round/PlayTableLink.h"

// Empty until RegisterGinRound fills it, which is why callers test it before the call.
std::function<std::unique_ptr<GinRoundTable>()> GinRoundTable::Current;

void RegisterGinRound() {
  auto& components = qm::ComponentRegistry::Instance();
  components.RegisterConfigured<Gin_RoundUI>("Gin_RoundUI");
  components.RegisterConfigured<Gin_ExtraPoint>("Gin_ExtraPoint");
  components.RegisterConfigured<Gin_Celebration>("Gin_Celebration");
  components.Register<Gin_RoundCell>("Gin_RoundCell");
  components.Register<Gin_RoundCardCell>("Gin_RoundCardCell");
  components.Register<Gin_WinUI>("Gin_WinUI");

  // The function is stored, not its result, so each call finds the table that is open at that
  // moment.
  GinRoundTable::Current = &PlayTableLink::ToOpenTable;

  auto& state = qm::StateRegistry::Instance();
  state.Register("settlement", [] {
    // Without a settlement screen the state is a null JSON value.
    return Gin_RoundUI::Inst ? Gin_RoundUI::Inst->DescribeState() : qm::Json();
  });
  state.Register("result", [] {
    // Put aside while the last settlement is studied, the result is not on screen.
    const bool shown = Gin_WinUI::Inst && Gin_WinUI::Inst->node().activeSelf();
    return shown ? Gin_WinUI::Inst->DescribeState() : qm::Json();
  });
}
