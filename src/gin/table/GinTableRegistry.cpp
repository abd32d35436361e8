/*
 * Registers four component types under the names templates use, three of them through
 * RegisterConfigured, and publishes the table's state section. The getter reads Gin_PlayUI::Inst
 * at each call, so a later table needs no new registration.
 */
#include "gin/table/GinTableRegistry.h"

#include <nlohmann/json.hpp>

#include "engine/driver/StateFields.h"
#include "engine/template/ComponentRegistry.h"
#include "gin/table/Gin_PlayUI.h"
#include "gin/views/Gin_CardCell.h"
#include "gin/views/Gin_TurnLabel.h"
#include "shared/CoinCollectCell.h"

void RegisterGinTable() {
  qm::ComponentRegistry& registry = qm::ComponentRegistry::Instance();
  registry.RegisterConfigured<Gin_PlayUI>("Gin_PlayUI");
  registry.RegisterConfigured<Gin_CardCell>("Gin_CardCell");
  registry.RegisterConfigured<Gin_TurnLabel>("Gin_TurnLabel");
  registry.Register<CoinCollectCell>("CoinCollectCell");
  qm::RegisterFieldSection<Gin_PlayUI>(
      "table", [] { return static_cast<const Gin_PlayUI*>(Gin_PlayUI::Inst); },
      Gin_PlayUI::StateFieldTable());
}
