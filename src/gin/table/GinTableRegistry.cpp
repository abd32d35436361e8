#include "gin/table/GinTableRegistry.h"

#include "engine/driver/StateRegistry.h"
#include "engine/template/ComponentRegistry.h"
#include "gin/table/Gin_PlayUI.h"
#include "gin/views/Gin_CardCell.h"
#include "gin/views/Gin_TurnLabel.h"
#include "lobby/alert/CoinCollectCell.h"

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

void RegisterGinTable() {
  qm::ComponentRegistry& registry = qm::ComponentRegistry::Instance();
  RegisterConfigured<Gin_PlayUI>(registry, "Gin_PlayUI");
  RegisterConfigured<Gin_CardCell>(registry, "Gin_CardCell");
  RegisterConfigured<Gin_TurnLabel>(registry, "Gin_TurnLabel");
  registry.Register<CoinCollectCell>("CoinCollectCell");
  qm::StateRegistry::Instance().Register("table", []() -> qm::Json {
    return Gin_PlayUI::Inst ? Gin_PlayUI::Inst->DescribeState() : qm::Json();
  });
}
