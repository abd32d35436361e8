/*
 * Connects quests, the daily check and the wheels to the rest of the program without those parts
 * depending on them directly. Component factories go to the registry that templates use, state
 * functions to the driver's registry, and callbacks into the hook variables of the lobby, the
 * tables and the alert. State functions and hooks fetch the Inst pointers when they run, so they
 * may be installed before the objects exist and must cope with null.
 */
#include "lobby/progression/RegisterProgression.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "core/state/GS.h"
#include "core/state/StoredRecords.h"
#include "engine/driver/StateRegistry.h"
#include "engine/scene/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Template.h"
#include "engine/ui/Text.h"
#include "gin/table/GinTableHooks.h"
#include "hazari/table/HazariTableHooks.h"
#include "lobby/calls/ProgressionCalls.h"
#include "lobby/daily/TimerController.h"
#include "lobby/dashboard/DashboardUI.h"
#include "lobby/dashboard/LobbyHooks.h"
#include "lobby/quests/AchievManager.h"
#include "lobby/quests/QuestPopupUI.h"
#include "lobby/quests/QuestRender.h"
#include "lobby/wheel/FreeRoulleteUI.h"
#include "lobby/wheel/Rotate.h"
#include "lobby/wheel/RouleteUI.h"
#include "lobby/wheel/SpinWheel.h"
#include "platform/PlayerPrefs.h"
#include "shared/Alert_UI.h"

namespace {

using qm::Json;

// For components that take settings from their template. The factory calls Configure before
// handing the component over, so the fields are in place before the registry sees it. T needs a
// default constructor and a Configure that accepts Json.
template <class T>
void RegisterConfigured(const char* name) {
  qm::ComponentRegistry::Instance().Register(name, [](const Json& fields) {
    auto component = std::make_unique<T>();
    component->Configure(fields);
    return component;
  });
}

void RegisterComponents() {
  auto& components = qm::ComponentRegistry::Instance();
  components.Register<AchievManager>("AchievManager");
  components.Register<TimerController>("TimerController");
  components.Register<QuestPopupUI>("QuestPopupUI");
  components.Register<QuestRender>("QuestRender");
  components.Register<RouleteUI>("RouleteUI");
  components.Register<FreeRoulleteUI>("FreeRoulleteUI");
  RegisterConfigured<SpinWheel>("SpinWheel");
  RegisterConfigured<Rotate>("Rotate");
}

// Puts the manager's count beside what the dashboard displays. Visibility is read from the text's
// parent, the node that carries the whole badge, and "shown" is left out when there is no
// dashboard or no text to ask.
Json Badge(int count, const qm::Text* text) {
  Json badge = {{"count", count}};
  if (text && DashboardUI::Inst) badge["shown"] = text->node().parent()->activeSelf();
  return badge;
}

// Null without game state. The lists come straight from GS and so appear even when no manager is
// running; the two badges need the manager for their counts.
Json QuestsState() {
  if (!GS::Inst) return nullptr;
  const GS& gs = *GS::Inst;
  Json out = {{"DailyQuests", qm::QuestListJson(gs.DailyQuests)},
              {"mileStoneQuests", qm::QuestListJson(gs.mileStoneQuests)},
              {"isFirstInQuest", gs.isFirstInQuest}};
  if (AchievManager::Inst) {
    const DashboardUI* dashboard = DashboardUI::Inst;
    out["questBadge"] = Badge(AchievManager::Inst->GetQuestCount(),
                              dashboard ? dashboard->questCountText : nullptr);
    out["achievementBadge"] = Badge(AchievManager::Inst->GetAchievementCount(),
                                    dashboard ? dashboard->achievemnentCount : nullptr);
  }
  return out;
}

// A missing key is reported as null, because reading it anyway would make it look like a stored
// empty date or a count of 0. The manager's live _collectCount stands beside the stored one, which
// lets the two be compared.
Json DailyState() {
  auto& prefs = qm::PlayerPrefs::Instance();
  Json out = {{"LaunchDate", prefs.HasKey(TimerController::kLaunchDateKey)
                                 ? Json(prefs.GetString(TimerController::kLaunchDateKey))
                                 : Json()},
              {"collectcount", prefs.HasKey(TimerController::kCollectCountKey)
                                   ? Json(prefs.GetInt(TimerController::kCollectCountKey))
                                   : Json()}};
  if (TimerController::Inst) out["_collectCount"] = TimerController::Inst->_collectCount;
  return out;
}

// The open wheel screen, the free spinner over the daily roulette.
Json WheelState() {
  Json out;
  qm::Node* screen = nullptr;
  // Tested first because the free spinner can lie over the roulette, and the screen on top is the
  // one to report.
  if (FreeRoulleteUI::Inst) {
    screen = &FreeRoulleteUI::Inst->node();
    out = FreeRoulleteUI::Inst->DescribeState();
    out["screen"] = "FreeRoulleteUI";
  } else if (RouleteUI::Inst) {
    screen = &RouleteUI::Inst->node();
    out["screen"] = "RouleteUI";
  } else {
    return nullptr;
  }
  // The wheel is searched below the chosen screen, so a second open screen cannot supply the
  // values. update merges its keys into out and overwrites any of the same name.
  if (const SpinWheel* wheel = screen->GetComponentInChildren<SpinWheel>())
    out.update(wheel->DescribeState());
  return out;
}

void RegisterState() {
  auto& state = qm::StateRegistry::Instance();
  state.Register("quests", QuestsState);
  state.Register("questPopup", []() -> Json {
    return QuestPopupUI::Inst ? QuestPopupUI::Inst->DescribeState() : Json();
  });
  state.Register("daily", DailyState);
  state.Register("wheel", WheelState);
}

// Instantiate returns before the list is chosen: isAchievement has to be set here, ahead of the
// popup's OnStart, which passes it to ShowList.
void OpenQuestPopup(qm::Node& dashboard, bool isAchievement) {
  if (!GS::Inst) return;
  qm::Node& popup = qm::Instantiate(GS::Inst->QuestPopup, dashboard);
  popup.GetComponent<QuestPopupUI>()->isAchievement = isAchievement;
}

// The hooks are plain assignments, so a second run replaces them with equal ones instead of adding
// more. Without a manager the counts read 0 and the actions do nothing.
void WireHooks() {
  LobbyHooks::questCount = [] {
    return AchievManager::Inst ? AchievManager::Inst->GetQuestCount() : 0;
  };
  LobbyHooks::achievementCount = [] {
    return AchievManager::Inst ? AchievManager::Inst->GetAchievementCount() : 0;
  };
  LobbyHooks::resetDailyQuest = [] {
    if (AchievManager::Inst) AchievManager::Inst->ResetDailyQuest();
  };
  LobbyHooks::openQuests = OpenQuestPopup;
  // Without a timer controller the day does not count as new.
  LobbyHooks::isNewDay = [] {
    return TimerController::Inst && TimerController::Inst->isAbleToCollect();
  };
  // One function serves both kinds of table; the mode argument tells the quests which game the
  // progress came from.
  auto updateQuest = [](QuestType type, int64_t value, GameMode mode) {
    if (AchievManager::Inst) AchievManager::Inst->UpdateQuest(type, value, mode);
  };
  GinTableHooks::updateQuest = updateQuest;
  HazariTableHooks::updateQuest = updateQuest;
  // A watched video counts as one step. It belongs to no table, but UpdateQuest requires a mode,
  // so a fixed one is passed.
  Alert_UI::onVideoWatchedQuest = [] {
    if (AchievManager::Inst)
      AchievManager::Inst->UpdateQuest(QuestType::WatchVideo, 1, GameMode::ginrummy);
  };
  // The result tells the alert whether a free spinner was open to take the unlock.
  Alert_UI::unlockFreeSpin = [] {
    if (!FreeRoulleteUI::Inst) return false;
    FreeRoulleteUI::Inst->OnHideSpinOption(false);
    return true;
  };
}

}  // namespace

// The first three steps store factories and callbacks without touching any screen, so this can run
// before the lobby is built.
void RegisterProgression() {
  RegisterComponents();
  RegisterState();
  WireHooks();
  qm::RegisterProgressionCalls();
}
