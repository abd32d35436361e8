#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace qm {

class Scheduler;   // sequences and delayed calls
class TweenRunner; // tweens
class EventSystem; // pointer routing (the scene's own input switch lives on a node)

// Clock of the running app. Game time is scaled by timeScale; real time is not.
struct Time {
  static float deltaTime();          // scaled seconds of this frame
  static float unscaledDeltaTime();  // real seconds of this frame
  static double time();              // scaled seconds since start
  static double realtimeSinceStartup();
  static float timeScale();
  static void setTimeScale(float scale);
  static uint64_t frameCount();
  static constexpr float fixedDeltaTime = 0.02f;  // the physics step
};

// The running app: the current scene's root, the objects kept across loads, the clock, and the
// frame loop every back end drives. One World exists at a time, reached through Current().
class World {
 public:
  World();
  ~World();
  static World& Current();
  static bool Exists();

  // The root of the current scene; its children are the scene's top objects.
  Node& sceneRoot();
  // Root of the objects that survive scene loads (drawn after the scene).
  Node& persistentRoot();
  const std::string& sceneName() const;

  // Scene loading by name happens at the start of the next frame: the old scene's objects are
  // destroyed, then the builder registered for the name (or assets/scenes/<name>.json) fills the
  // new root.
  using SceneBuilder = std::function<void(Node& root)>;
  static void RegisterScene(const std::string& name, SceneBuilder builder);
  void LoadScene(const std::string& name);
  bool sceneLoadPending() const;

  // Advances one frame of realSeconds (scaled by Time::timeScale for game time): pending scene
  // load, input, physics steps, start, update, sequences, delayed calls, tweens, late update,
  // end-of-frame sequences, deferred destruction.
  void Step(float realSeconds);
  // Lifecycle events from the platform.
  void SendAppPaused(bool paused);
  void SendAppQuitting();

  Scheduler& scheduler();
  TweenRunner& tweens();
  EventSystem& events();

  // Internal: nodes announce destruction so sequences, calls and tweens on them stop.
  void ForgetNode(const Node& node);
  void QueueDestroy(Node& node);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm
