#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>

#include "app/AppOptions.h"
#include "app/AppSession.h"
#include "app/DriverInput.h"
#include "app/FrameErrorPolicy.h"
#include "app/HeadlessHost.h"
#include "app/Registration.h"
#include "app/StopSignals.h"
#ifdef __EMSCRIPTEN__
#include "app/web/WebPage.h"
#endif
#include "engine/backend/SdlWindowBackend.h"
#include "engine/core/Random.h"
#include "engine/resources/Assets.h"
#include "engine/scene/World.h"
#include "platform/Audio.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Paths.h"
#include "platform/PictureFiles.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"

namespace {

// Assets and generated art next to the executable win over the build's source tree, so a copied
// build runs on its own.
void LocateAssets(const char* argv0) {
  std::filesystem::path exeDir = std::filesystem::absolute(argv0).parent_path();
  std::filesystem::path assets = exeDir / "assets";
  std::filesystem::path art = exeDir / "art";
  qm::Assets::SetRoot(std::filesystem::exists(assets) ? assets : QM_ASSET_DIR);
  qm::Assets::SetArtRoot(std::filesystem::exists(art) ? art : QM_ART_DIR);
}

// Headless runs stay silent and open nothing on the desktop; they are offline unless asked to
// be online (for tests with their own local servers).
void SetUpPlatform(const AppOptions& options) {
  const bool headless = options.headless;
  qm::AudioOptions audio;
  audio.forceSilent = headless;
  qm::AudioPlayer::Instance().Init(audio);
  if (headless) qm::OverrideReachability(options.online);
  for (const auto& [key, value] : options.settings) qm::Settings::Override(key, value);
  qm::Links::SetLaunchEnabled(!headless);
}

int RunDriver(AppSession& session) {
  HeadlessHost host(session);
  qm::Driver driver(host);
  DriverInput commands(STDIN_FILENO, StopSignals::wakeFd());
  std::istream in(&commands);
  driver.Run(in, std::cout);
  return 0;
}

int RunHeadless(AppSession& session, int frames) {
  qm::HeadlessBackend backend(session.world());
  for (int frame = 0; frame < frames && !StopSignals::Received(); ++frame) backend.Step(1);
  return 0;
}

int RunWindow(AppSession& session) {
  qm::SdlWindowBackend window;
  std::string error;
  if (!window.Open(error)) {
    std::fprintf(stderr,
                 "Quillmoor cannot open a window (%s); run it with --headless on a machine "
                 "without a display\n",
                 error.c_str());
    return 1;
  }
  qm::MainThreadQueue::Instance().SetWaker(&qm::SdlWindowBackend::Wake);
  window.Run(session.world());
  qm::MainThreadQueue::Instance().SetWaker(nullptr);
  return 0;
}

int RunApp(int argc, char** argv) {
  StopSignals::Install();  // before any thread starts
  std::string error;
  auto options = ParseAppOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "%s\n%s\n", error.c_str(), kUsage);
    return 2;
  }
  AppSession session(*options);  // first: it makes what the services need until the very end
  qm::Random::Seed(options->seed.value_or(std::random_device{}()));
  if (!qm::Paths::Init(options->dataDir)) {
    std::fprintf(stderr, "Quillmoor cannot use its data folder\n");
    return 1;
  }
  LocateAssets(argv[0]);
  if (options->picturesDir) qm::SetPicturesFolderOverride(*options->picturesDir);
  SetUpPlatform(*options);
  RegisterEverything();
#ifdef __EMSCRIPTEN__
  return RunInPage(*options);
#endif

  session.Start();
  int status = 0;
  if (options->drive) {
    status = RunDriver(session);
  } else if (options->headless) {
    status = RunHeadless(session, options->frames);
  } else {
    status = RunWindow(session);
  }
  session.Stop();
  qm::AudioPlayer::Instance().Shutdown();
  return status;
}

}  // namespace

// Whatever escapes the frame's own guard (a scene that cannot be built, say) ends the app with
// one line and the player's data saved, never with terminate.
int main(int argc, char** argv) {
  try {
    return RunApp(argc, argv);
  } catch (const std::exception& e) {
    FrameErrorPolicy::ExitCleanly(e.what());
  } catch (...) {
    FrameErrorPolicy::ExitCleanly("unknown error");
  }
}
