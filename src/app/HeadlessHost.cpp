/*
 * Runs the app without a window by passing frames, pointer input and screenshots to a headless
 * backend built on the session's world, and lifecycle requests to the session or its world. The
 * constructor and Restart both go through Attach, which builds the backend and steps one frame.
 */
#include "app/HeadlessHost.h"

#include "app/AppSession.h"
#include "engine/scene/World.h"
#include "platform/PlayerPrefs.h"

HeadlessHost::HeadlessHost(AppSession& session) : session_(session) {
  Attach();
}

// The driver takes over an app that is up: its first frame has run.
void HeadlessHost::Attach() {
  backend_ = std::make_unique<qm::HeadlessBackend>(session_.world());
  backend_->Step(1);
}

void HeadlessHost::StepFrame() {
  backend_->Step(1);
}

// Quiet frames are passed over only here: a frame stepped after input always runs.
long HeadlessHost::Advance(long most) {
  // A negative count would turn into a huge one in the unsigned cast below.
  if (most <= 0) return 0;
  backend_->setSkipIdle(true);
  const uint64_t advanced = backend_->Advance(static_cast<uint64_t>(most));
  backend_->setSkipIdle(false);
  return static_cast<long>(advanced);
}

double HeadlessHost::gameTime() const {
  return qm::Time::time();
}

qm::Node* HeadlessHost::PointerDown(qm::Vec2 at) {
  return backend_->PointerDown(at);
}
qm::Node* HeadlessHost::PointerMove(qm::Vec2 at) {
  return backend_->PointerMove(at);
}
qm::Node* HeadlessHost::PointerUp(qm::Vec2 at) {
  return backend_->PointerUp(at);
}

bool HeadlessHost::Screenshot(const std::string& file, std::string& error) {
  return backend_->RenderFrame(file, error);
}

void HeadlessHost::Pause() {
  session_.world().SendAppPaused(true);
}
void HeadlessHost::Resume() {
  session_.world().SendAppPaused(false);
}
void HeadlessHost::Quit() {
  session_.Stop();
}

void HeadlessHost::Settle() {
  qm::PlayerPrefs::Instance().WaitForWrites();
}

void HeadlessHost::Restart() {
  // The backend was built on the session's world, so it goes before the session restarts; Attach
  // then builds a new one on the world the session has afterwards.
  backend_.reset();
  session_.Restart();
  Attach();
}
