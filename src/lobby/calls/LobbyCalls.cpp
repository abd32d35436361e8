#include "lobby/calls/LobbyCalls.h"

#include <nlohmann/json.hpp>

#include "core/calls/CallArgs.h"
#include "lobby/rules/BetRules.h"

namespace qm {

void RegisterLobbyRuleCalls() {
  auto& registry = CallRegistry::Instance();

  // [chips, remembered boot] -> {"max": highest slider index, "value": index, "boot": amount}
  registry.Register("BetSelectUI.SliderSetup", [](const Json& args) {
    const BootSlider slider = SliderSetup(IntArg(args, 0), IntArg(args, 1));
    return Json{{"max", slider.maxIndex}, {"value", slider.value}, {"boot", slider.boot}};
  });

  // [chips] -> the boot of a quick Hazari game
  registry.Register("DashboardUI.QuickPlayBoot",
                    [](const Json& args) { return Json(QuickPlayBoot(IntArg(args, 0))); });
}

}  // namespace qm
