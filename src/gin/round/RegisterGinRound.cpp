#include "gin/round/RegisterGinRound.h"

#include <memory>

#include "engine/driver/StateRegistry.h"
#include "engine/template/ComponentRegistry.h"
#include "gin/round/GinRoundTable.h"
#include "gin/round/Gin_Celebration.h"
#include "gin/round/Gin_ExtraPoint.h"
#include "gin/round/Gin_RoundCardCell.h"
#include "gin/round/Gin_RoundCell.h"
#include "gin/round/Gin_RoundUI.h"
#include "gin/round/Gin_WinUI.h"
#include "gin/round/PlayTableLink.h"

std::function<std::unique_ptr<GinRoundTable>()> GinRoundTable::Current;

namespace {

template <class T>
void RegisterConfigured(qm::ComponentRegistry& registry, const char* type) {
  registry.Register(type, [](const qm::Json& fields) {
    auto component = std::make_unique<T>();
    component->Configure(fields);
    return component;
  });
}

}  // namespace

void RegisterGinRound() {
  auto& components = qm::ComponentRegistry::Instance();
  RegisterConfigured<Gin_RoundUI>(components, "Gin_RoundUI");
  RegisterConfigured<Gin_ExtraPoint>(components, "Gin_ExtraPoint");
  RegisterConfigured<Gin_Celebration>(components, "Gin_Celebration");
  components.Register<Gin_RoundCell>("Gin_RoundCell");
  components.Register<Gin_RoundCardCell>("Gin_RoundCardCell");
  components.Register<Gin_WinUI>("Gin_WinUI");

  GinRoundTable::Current = &PlayTableLink::ToOpenTable;

  auto& state = qm::StateRegistry::Instance();
  state.Register("settlement", [] {
    return Gin_RoundUI::Inst ? Gin_RoundUI::Inst->DescribeState() : qm::Json();
  });
  state.Register("result",
                 [] { return Gin_WinUI::Inst ? Gin_WinUI::Inst->DescribeState() : qm::Json(); });
}
