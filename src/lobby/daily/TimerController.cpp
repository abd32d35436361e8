/*
 * Compares the stored launch date with today's and keeps the streak day in _collectCount for
 * others to read. The check writes a date only when none is stored; recording a later day is left
 * to StoreLaunchDate, which the dashboard calls after asking for the offer's screen.
 */
#include "lobby/daily/TimerController.h"

#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "lobby/daily/LaunchDate.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

TimerController* TimerController::Inst = nullptr;

namespace {}  // namespace

TimerController::~TimerController() {
  if (Inst == this) Inst = nullptr;
}

void TimerController::OnCreated() {
  Inst = this;
  node().DontDestroyOnLoad();
}

bool TimerController::isAbleToCollect() {
  // Seeding before the read below makes the first start compare today with today, with a streak of
  // 1.
  if (!qm::PlayerPrefs::Instance().HasKey(kLaunchDateKey)) {
    qm::PlayerPrefs::Instance().SetString(kLaunchDateKey, FormatLaunchDate(qm::Clock::NowLocal()));
    qm::PlayerPrefs::Instance().SetInt(kCollectCountKey, 1);
  }
  const std::string stored = qm::PlayerPrefs::Instance().GetString(kLaunchDateKey);
  std::optional<qm::CivilDate> last;
  if (auto parsed = ParseLaunchDate(stored)) {
    last = DateOf(*parsed);
  } else {
    qm::Log::Warn("LaunchDate \"" + stored + "\" does not read as a date; taken as the earliest");
  }
  const qm::DailyCheck check = qm::CheckDaily(
      last, qm::PlayerPrefs::Instance().GetInt(kCollectCountKey), DateOf(qm::Clock::NowLocal()));
  qm::PlayerPrefs::Instance().Commit();
  _collectCount = check.collectCount;
  return check.newDay;
}

void TimerController::StoreLaunchDate() {
  qm::PlayerPrefs::Instance().SetString(kLaunchDateKey, FormatLaunchDate(qm::Clock::NowLocal()));
  qm::PlayerPrefs::Instance().Commit();
}
