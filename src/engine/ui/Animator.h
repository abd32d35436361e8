#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

namespace qm {

// Named triggers. A trigger runs the callbacks registered for its name; the built-in clips need
// none: "open" pops the node in from nothing, "close" shrinks it away, "pulse" (also "Start")
// beats its scale until "stop" (also "Stop"). Clips run in real time.
class Animator : public Component {
 public:
  using Callback = std::function<void()>;

  void On(const std::string& trigger, Callback callback);
  void SetTrigger(const std::string& trigger);
  // Runs after "close" has finished (a popup destroying itself, say).
  Callback onClosed;

  const std::string& playing() const { return clip_; }

  void OnUpdate() override;
  bool Animating() const override { return !clip_.empty(); }
  void Describe(Json& out) const override;

 private:
  void Play(const std::string& clip);
  void Finish();

  std::multimap<std::string, Callback> callbacks_;
  std::string clip_;
  float elapsed_ = 0;
  Vec2 restScale_{1, 1};
};

}  // namespace qm
