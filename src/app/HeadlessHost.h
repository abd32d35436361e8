#pragma once

#include <memory>

#include "engine/backend/HeadlessBackend.h"
#include "engine/driver/Driver.h"

class AppSession;

// The automation driver's view of a headless run: frames on the virtual clock, the pointer,
// screenshots and the app's lifecycle.
class HeadlessHost : public qm::DriverHost {
 public:
  explicit HeadlessHost(AppSession& session);

  void StepFrame() override;
  long Advance(long most) override;
  double gameTime() const override;
  qm::Node* PointerDown(qm::Vec2 at) override;
  qm::Node* PointerMove(qm::Vec2 at) override;
  qm::Node* PointerUp(qm::Vec2 at) override;
  bool Screenshot(const std::string& file, std::string& error) override;
  void Pause() override;
  void Resume() override;
  void Quit() override;
  void Restart() override;
  void Settle() override;

 private:
  void Attach();

  AppSession& session_;
  std::unique_ptr<qm::HeadlessBackend> backend_;
};
