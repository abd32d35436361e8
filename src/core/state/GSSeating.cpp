/*
 * Fills the table with robots that can pay the boot, then opens its scene. A request waits
 * briefly, then LoadPlayScene seats a new table, or LoadPlayAgainScene keeps the present one and
 * replaces robots that have run short. Both draw robots through getRobo, which passes roboDetails
 * along so a seated robot is not drawn twice, and both count the play before the scene loads.
 */
#include "core/robots/Roster.h"
#include "core/state/ChipLedger.h"
#include "core/state/GS.h"
#include "core/state/StoredLimits.h"
#include "engine/core/Random.h"
#include "engine/resources/Picture.h"
#include "engine/scene/Node.h"
#include "platform/Log.h"

void GS::ReInitRobot() {
  auto parsed = roster::ParseAsset(BaseXmlFile);
  if (!parsed) qm::Log::Error("The robot roster asset is not a JSON array");
  ROBODetails = parsed.value_or(ROBODetail{});
}

void GS::CountPlay() {
  // Indexed by the GameMode number, so the order here must match the enum: hazari is 3 and picks
  // hazariPlay.
  static constexpr PlayCounter kPlays[] = {&PlayerDetail::straightPlay, &PlayerDetail::ginPlay,
                                           &PlayerDetail::oklahamaPlay, &PlayerDetail::hazariPlay};
  ChipLedger::Record(
      *this, MoneyEvent(MoneyKind::PlayCount).Count(kPlays[static_cast<size_t>(_gameMode)]));
}

// The stake and mode are read when the delay ends, not when the request is made.
void GS::RequestLoadPlayScene() {
  node().Invoke("LoadPlayScene", qm::Random::Range(0.5f, 1.f), [this] { LoadPlayScene(); });
}

void GS::RequestLoadPlayAgainScene() {
  node().Invoke("LoadPlayAgainScene", qm::Random::Range(0.5f, 1.f),
                [this] { LoadPlayAgainScene(); });
}

bool GS::LoadPlayScene() {
  switch (_gameMode) {
    case GameMode::straight:
      straight_boot_amount = boot_amount;
      break;
    case GameMode::ginrummy:
      gin_boot_amount = boot_amount;
      break;
    case GameMode::oklahoma:
      oklahoma_boot_amount = boot_amount;
      break;
    case GameMode::hazari:
      break;
  }
  // A fresh roster always seats any offered stake; the second pass only guards a damaged one.
  for (int attempt = 0;; ++attempt) {
    roster::Shuffle(ROBODetails);
    roboDetails.clear();
    // Asks for one robot more than the seats need: with totalPlayer 4, three are seated but four
    // must qualify. If the fresh roster falls short too, the loop still ends and the seating below
    // decides whether the table opens.
    if (roster::CountQualifying(ROBODetails, boot_amount) >= totalPlayer) break;
    if (attempt > 0) {
      qm::Log::Error("Not enough robots can pay boot " + std::to_string(boot_amount));
      break;
    }
    ReInitRobot();
  }
  for (int seat = 0; seat < totalPlayer - 1; ++seat) {
    if (SeatPtr robot = getRobo(false)) roboDetails.push_back(robot);
  }
  // A part-filled table is emptied again, and returning here keeps a table that never opened out
  // of the play count.
  if (static_cast<int>(roboDetails.size()) < totalPlayer - 1) {
    roboDetails.clear();
    qm::Log::Error("The table is not opened: too few robots can pay boot " +
                   std::to_string(boot_amount));
    return false;
  }
  CountPlay();
  LoadNextLevel(_gameMode == GameMode::hazari ? "HazariPlaying" : "GinPlaying");
  return true;
}

SeatPtr GS::getRobo(bool isShuffle) {
  if (isShuffle) roster::Shuffle(ROBODetails);
  RobotPtr robot = roster::FirstFree(ROBODetails, boot_amount, roboDetails);
  if (!robot) return nullptr;
  auto seat = std::make_shared<TablePlayerInfo>();
  seat->_detail = robot;
  seat->playerProPic = AvatarFor(*robot);
  return seat;
}

qm::PicturePtr GS::AvatarFor(const RobotDetail& robot) const {
  int number = roster::AvatarNumber(robot.userId, static_cast<int>(robo_pic.size()));
  std::string name = "U_" + std::to_string(number);
  // Without a matching name the first picture serves, and null when no pictures are loaded.
  for (const auto& picture : robo_pic)
    if (picture->name() == name) return picture;
  return robo_pic.empty() ? nullptr : robo_pic.front();
}

void GS::LoadPlayAgainScene() {
  CountPlay();
  for (auto& seat : roboDetails) {
    // A robot holding exactly the boot can still pay and keeps its seat.
    if (seat->_detail->chip >= boot_amount) continue;
    // The robot being replaced still holds its seat during the search, so it is not picked again.
    if (SeatPtr replacement = getRobo(true)) seat = replacement;
  }
  LoadNextLevel(_gameMode == GameMode::hazari ? "HazariPlaying" : "GinPlaying");
}
