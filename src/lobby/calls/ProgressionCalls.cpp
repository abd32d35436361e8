#include "lobby/calls/ProgressionCalls.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/calls/CallArgs.h"
#include "core/state/StoredRecords.h"
#include "lobby/daily/LaunchDate.h"
#include "lobby/quests/AchievManager.h"
#include "lobby/rules/DailyRules.h"
#include "lobby/rules/WheelRules.h"
#include "lobby/wheel/SpinWheel.h"

namespace qm {
namespace {

std::string TextArg(const Json& args, size_t index, const char* what) {
  if (!args.is_array() || args.size() <= index || !args[index].is_string())
    throw std::invalid_argument(std::string(what) + " must be text");
  return args[index].get<std::string>();
}

}  // namespace

// Built from the records directly (no text round trip): the state's quests are read often.
Json QuestListJson(const std::vector<QuestVo>& quests) {
  return Json(quests);
}

void RegisterProgressionCalls() {
  auto& registry = CallRegistry::Instance();

  // [z degrees] -> the segment under the pointer
  registry.Register("SpinWheel.GetIndexBaseZAngle", [](const Json& args) {
    if (!args.is_array() || args.empty() || !args[0].is_number())
      throw std::invalid_argument("the stop angle must be a number");
    const float z = args[0].get<float>();
    if (SpinWheel::Inst) return Json(SpinWheel::Inst->GetIndexBaseZAngle(z));
    return Json(SegmentForStopAngle(z));
  });

  // [segment, turns] -> {"totalAngle", "duration"} of that spin on an eight-prize wheel
  registry.Register("SpinWheel.PlanSpin", [](const Json& args) {
    const SpinPlan plan = PlanSpin(AnglePerItem(kWheelSegments), static_cast<int>(IntArg(args, 0)),
                                   static_cast<int>(IntArg(args, 1)));
    return Json{{"totalAngle", plan.totalAngle}, {"duration", plan.duration}};
  });

  // [stored "LaunchDate" or null, stored "collectcount", today "2027-01-02T00:01:00"]
  //   -> {"result": a new day, "_collectCount": the streak day}
  registry.Register("TimerController.isAbleToCollect", [](const Json& args) {
    if (!args.is_array() || args.size() < 3) throw std::invalid_argument("three arguments");
    const auto today = Clock::ParseIso(TextArg(args, 2, "today"));
    if (!today) throw std::invalid_argument("today must read as 2027-01-02T00:01:00");
    // No stored date is a first start: it stores today with a streak of 1.
    std::optional<CivilDate> last = DateOf(*today);
    int32_t count = 1;
    if (!args[0].is_null()) {
      const auto stored = ParseLaunchDate(TextArg(args, 0, "the stored date"));
      last = stored ? std::optional(DateOf(*stored)) : std::nullopt;
      count = static_cast<int32_t>(IntArg(args, 1));
    }
    const DailyCheck check = CheckDaily(last, count, DateOf(*today));
    return Json{{"result", check.newDay}, {"_collectCount", check.collectCount}};
  });

  // [quest] -> the quest re-armed (unchanged unless claimed)
  registry.Register("AchievManager.UpdateCompletedQuest", [](const Json& args) {
    if (!args.is_array() || args.empty() || !args[0].is_object())
      throw std::invalid_argument("a quest object");
    QuestVo quest;
    FromJsonText(args[0].dump(), quest);
    AchievManager::UpdateCompletedQuest(quest);
    return Json(quest);
  });

  // [] -> {"DailyQuest": [...], "MilestoneQuest": [...]}
  registry.Register("AchievManager.MakeQuests", [](const Json&) {
    const QuestData quests = AchievManager::MakeQuests();
    return Json{{"DailyQuest", QuestListJson(quests.DailyQuest)},
                {"MilestoneQuest", QuestListJson(quests.MilestoneQuest)}};
  });
}

}  // namespace qm
