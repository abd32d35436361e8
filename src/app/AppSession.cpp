#include "app/AppSession.h"

#include "app/FrameErrorPolicy.h"
#include "engine/scene/World.h"
#include "platform/Http.h"
#include "platform/Paths.h"
#include "platform/PlatformPump.h"
#include "platform/PlayerPrefs.h"

AppSession::AppSession(AppOptions options) : options_(std::move(options)) {}

AppSession::~AppSession() {
  Stop();
}

void AppSession::Start() {
  FrameErrorPolicy::Install();
  qm::PlayerPrefs::Instance().Open(qm::Paths::DataDir());
  world_ = std::make_unique<qm::World>();
  qm::PlatformPump::Install(world_->persistentRoot());
  world_->LoadScene(options_.firstScene);
}

void AppSession::Stop() {
  if (!world_) return;
  world_->SendAppQuitting();
  world_.reset();
  qm::PlayerPrefs::Instance().Close();
}

void AppSession::Restart() {
  Stop();
  Start();
}

qm::World& AppSession::world() {
  return *world_;
}
