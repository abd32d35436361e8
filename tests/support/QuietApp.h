#pragma once

// The whole app registered in this process and kept quiet, for in-process runs of it (benchmarks,
// fuzzing): the shipped assets and art, silent sound, no network, no log echo.

#include "app/Registration.h"
#include "engine/resources/Assets.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Reachability.h"

namespace testsupport {

// Once per process; later calls do nothing.
inline void PrepareQuietApp() {
  static bool done = false;
  if (done) return;
  done = true;
  qm::Log::SetEcho(false);
  qm::Assets::SetRoot(QM_ASSET_DIR);
  qm::Assets::SetArtRoot(QM_ART_DIR);
  qm::AudioOptions silent;
  silent.forceSilent = true;
  qm::AudioPlayer::Instance().Init(silent);
  qm::OverrideReachability(false);
  RegisterEverything();
}

}  // namespace testsupport
