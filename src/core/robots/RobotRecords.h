#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/cards/Card.h"

struct RobotDetail {
  int32_t userId = 0;
  std::string username = "guest";
  int64_t chip = 10000;
};

using RobotPtr = std::shared_ptr<RobotDetail>;

// The roster, in the order of its last shuffle.
struct ROBODetail {
  std::vector<RobotPtr> RoboPlayerDetails;
};

// A robot's seat at the current table. _detail is the roster's own record, so chips won and lost
// at the table land in the roster.
struct TablePlayerInfo {
  RobotPtr _detail = std::make_shared<RobotDetail>();
  CardList player_cards;
  int32_t playerDeadwood = 0;
  int32_t playertotalPoint = 0;
  qm::PicturePtr playerProPic;
};

using SeatPtr = std::shared_ptr<TablePlayerInfo>;
