#pragma once

// Questions both tables ask in the same words.
namespace tabletexts {

// Leaving a match costs its boot, and the question says so before the player agrees.
inline constexpr const char* kExitTableAsk =
    "Are you sure you want to leave table? The boot is lost.";

}  // namespace tabletexts
