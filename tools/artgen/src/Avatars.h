#pragma once

#include "Canvas.h"

namespace qm::art {

constexpr int kAvatarSize = 256;
constexpr int kAvatarCount = 12;

// Robot avatar number `index` (1..kAvatarCount): each has its own colours, head, eyes, mouth
// and antenna so players tell the robots apart at a glance.
Canvas RobotAvatar(int index);
// A neutral head-and-shoulders silhouette for a user without a picture.
Canvas DefaultProfile();

}  // namespace qm::art
