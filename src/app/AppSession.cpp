#include "app/AppSession.h"

#include "app/FrameErrorPolicy.h"
#include "engine/scene/World.h"
#include "platform/Http.h"
#include "platform/MainThread.h"
#include "platform/Paths.h"
#include "platform/PlatformPump.h"
#include "platform/PlayerPrefs.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/playgames/PlayGamesPlatform.h"

namespace {

// The services with threads of their own, which answer through the main-thread queue.
void StopServices() {
  qm::PlayGamesPlatform::Instance().Stop();
  qm::HouseAdNetwork::Instance().Stop();
  qm::Http::Instance().Shutdown();
}

void StartServices() {
  qm::PlayGamesPlatform::Instance().Start();
  qm::HouseAdNetwork::Instance().Start();
  qm::Http::Instance().Reopen();
}

}  // namespace

// The queue is made before any service that posts to it: statics go in the reverse order of
// their making, so it outlives them all, whatever a service's thread does at the very end.
AppSession::AppSession(AppOptions options) : options_(std::move(options)) {
  qm::MainThreadQueue::Instance();
}

AppSession::~AppSession() {
  Stop();
}

void AppSession::Start() {
  FrameErrorPolicy::Install();
  StartServices();
  qm::PlayerPrefs::Instance().Open(qm::Paths::DataDir());
  world_ = std::make_unique<qm::World>();
  qm::PlatformPump::Install(world_->persistentRoot());
  world_->LoadScene(options_.firstScene);
}

void AppSession::Stop() {
  if (!world_) return;
  world_->SendAppQuitting();
  // Nothing answers after this: a cloud write under way ends first, waiting work is dropped.
  StopServices();
  qm::PlayerPrefs::Instance().Close();
  qm::MainThreadQueue::Instance().Discard();
  world_.reset();
}

void AppSession::Restart() {
  Stop();
  Start();
}

qm::World& AppSession::world() {
  return *world_;
}
