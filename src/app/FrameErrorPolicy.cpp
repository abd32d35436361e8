#include "app/FrameErrorPolicy.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/state/GS.h"
#include "engine/resources/Assets.h"
#include "engine/scene/World.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

namespace {

struct Repeats {
  std::string what, owner;
  uint64_t lastFrame = 0;
  int count = 0;
};

Repeats& LastFailure() {
  static Repeats repeats;
  return repeats;
}

// True once the same callback has failed on enough consecutive frames.
bool KeepsFailing(const qm::CallbackError& error) {
  Repeats& last = LastFailure();
  const uint64_t frame = qm::Time::frameCount();
  const bool same = error.what == last.what && error.owner == last.owner;
  if (same && frame == last.lastFrame) return false;  // once per frame is the measure
  last.count = same && frame == last.lastFrame + 1 ? last.count + 1 : 1;
  last.what = error.what;
  last.owner = error.owner;
  last.lastFrame = frame;
  return last.count >= FrameErrorPolicy::kRepeatsBeforeExit;
}

std::string Describe(const qm::CallbackError& error) {
  std::string line = error.what;
  if (!error.owner.empty()) line += " on '" + error.owner + "'";
  const std::string scene = qm::World::Exists() ? qm::World::Current().sceneName() : "";
  if (!scene.empty()) line += " in scene " + scene;
  return line + " failed: " + error.message;
}

bool IsAssetError(const std::exception_ptr& exception) {
  try {
    if (exception) std::rethrow_exception(exception);
  } catch (const qm::AssetError&) {
    return true;
  } catch (...) {
  }
  return false;
}

}  // namespace

void FrameErrorPolicy::Install() {
  LastFailure() = Repeats{};
  qm::SetCallbackErrorHandler(&FrameErrorPolicy::Handle);
}

void FrameErrorPolicy::Handle(const qm::CallbackError& error) {
  // A damaged shipped file will not mend itself by going on.
  if (IsAssetError(error.exception)) ExitCleanly(error.message);
  const std::string description = Describe(error);
  if (KeepsFailing(error)) ExitCleanly(description + " (on every frame)");
  qm::Log::Error(description + "; the game is saved and goes on");
  if (GS::Inst) GS::Inst->SaveData();
}

void FrameErrorPolicy::ExitCleanly(const std::string& reason) {
  if (GS::Inst) GS::Inst->SaveData();
  qm::PlayerPrefs::Instance().Close();
  qm::Log::Error("Quillmoor must close: " + reason + "; the game is saved");
  std::fflush(nullptr);
  // Whatever threw may have left the scene half-built, so nothing of it is run again on the way
  // out: the data is safe and the process simply ends.
  std::_Exit(kExitStatus);
}
