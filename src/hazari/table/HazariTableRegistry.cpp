/*
 * Registers the Hazari components under the names templates use, and publishes the live table's
 * fields as a state section.
 */
#include "hazari/table/HazariTableRegistry.h"

#include <nlohmann/json.hpp>

#include "engine/driver/StateFields.h"
#include "engine/template/ComponentRegistry.h"
#include "hazari/score/Hazari_RoundCell.h"
#include "hazari/score/Hazari_SoloScoreUI.h"
#include "hazari/score/Hazari_WinUI.h"
#include "hazari/table/Hazari_PlayUI.h"
#include "hazari/views/Hazari_CardCell.h"
#include "hazari/views/Hazari_Player.h"

void RegisterHazariTable() {
  qm::ComponentRegistry& registry = qm::ComponentRegistry::Instance();
  registry.Register<Hazari_PlayUI>("Hazari_PlayUI");
  registry.RegisterConfigured<Hazari_CardCell>("Hazari_CardCell");
  registry.Register<Hazari_Player>("Hazari_Player");
  registry.Register<Hazari_SoloScoreUI>("Hazari_SoloScoreUI");
  registry.Register<Hazari_RoundCell>("Hazari_RoundCell");
  registry.Register<Hazari_WinUI>("Hazari_WinUI");
  // The lambda reads Inst at each call instead of capturing a table, so it follows whichever table
  // is live and gives null when there is none.
  qm::RegisterFieldSection<Hazari_PlayUI>(
      "hazari", [] { return static_cast<const Hazari_PlayUI*>(Hazari_PlayUI::Inst); },
      Hazari_PlayUI::StateFieldTable());
}
