#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/robots/RobotRecords.h"

// Roster rules, free of the game state object so they can be tested alone.
namespace roster {

// The shipped roster asset: a JSON array of {"id", "un", "chip"}; chip may be a number or a
// string holding one. Returns nothing when the text is not such an array.
std::optional<ROBODetail> ParseAsset(const std::string& text);

// A robot may sit at a table of boot B when it can pay more than five boots.
inline bool Qualifies(const RobotDetail& robot, int64_t boot) {
  return robot.chip > 5 * boot;
}

int CountQualifying(const ROBODetail& roster, int64_t boot);

// Reorders the roster with the app's array shuffle.
void Shuffle(ROBODetail& roster);

// First qualifying robot whose id is not already seated; null when there is none.
RobotPtr FirstFree(const ROBODetail& roster, int64_t boot, const std::vector<SeatPtr>& seated);

// Avatar number for a robot: its id, or a random one in 1..n-1 when the id exceeds the n avatars.
int AvatarNumber(int32_t userId, int avatarCount);

}  // namespace roster
