#include "lobby/daily/TimerController.h"

#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "lobby/daily/LaunchDate.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

TimerController* TimerController::Inst = nullptr;

namespace {

qm::PlayerPrefs& Prefs() {
  return qm::PlayerPrefs::Instance();
}

}  // namespace

TimerController::~TimerController() {
  if (Inst == this) Inst = nullptr;
}

void TimerController::OnCreated() {
  Inst = this;
  node().DontDestroyOnLoad();
}

bool TimerController::isAbleToCollect() {
  if (!Prefs().HasKey(kLaunchDateKey)) {
    Prefs().SetString(kLaunchDateKey, FormatLaunchDate(qm::Clock::NowLocal()));
    Prefs().SetInt(kCollectCountKey, 1);
  }
  const std::string stored = Prefs().GetString(kLaunchDateKey);
  std::optional<qm::CivilDate> last;
  if (auto parsed = ParseLaunchDate(stored)) {
    last = DateOf(*parsed);
  } else {
    qm::Log::Warn("LaunchDate \"" + stored + "\" does not read as a date; taken as the earliest");
  }
  const qm::DailyCheck check =
      qm::CheckDaily(last, Prefs().GetInt(kCollectCountKey), DateOf(qm::Clock::NowLocal()));
  Prefs().Save();
  _collectCount = check.collectCount;
  return check.newDay;
}

void TimerController::StoreLaunchDate() {
  Prefs().SetString(kLaunchDateKey, FormatLaunchDate(qm::Clock::NowLocal()));
  Prefs().Save();
}
