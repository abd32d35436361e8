/*
 * Keeps a running hint count in the preferences; Add builds on Load, so a stored -5 reads as 0 and
 * the next hint stores 1.
 */
#include "core/state/HintCount.h"

#include <climits>

#include "platform/PlayerPrefs.h"

namespace hintcount {
namespace {
constexpr const char* kKey = "hintsUsed";
}  // namespace

int Load() {
  const int stored = qm::PlayerPrefs::Instance().GetInt(kKey, 0);
  return stored < 0 ? 0 : stored;  // a damaged count starts again
}

void Add() {
  const int hints = Load();
  // Adding one to INT_MAX would be signed overflow, so the count stays there.
  qm::PlayerPrefs::Instance().SetInt(kKey, hints == INT_MAX ? hints : hints + 1);
  qm::PlayerPrefs::Instance().Commit();
}

}  // namespace hintcount
