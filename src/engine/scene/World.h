#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace qm {

class Scheduler;    // sequences and delayed calls (engine/scene/Scheduler.h)
class TweenRunner;  // tweens (engine/tween/TweenRunner.h)
struct LiveLists;   // what the frame passes walk (engine/scene/LiveComponents.h)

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
  // Frame clocks add up float deltas, which land a hair short of round durations: a 1.5 s wait at
  // 60 fps must still end on frame 90. Waits and tweens count as due within this margin.
  static constexpr double kDueTolerance = 1e-5;
  static bool Reached(double clock, double due) { return clock + kDueTolerance >= due; }
  // At most this many physics steps run in one frame; a longer stall drops the rest.
  static constexpr int maxPhysicsStepsPerFrame = 8;
};

// The running app: the current scene's root, the objects kept across loads, the clock, and the
// frame loop every back end drives. One World exists at a time, reached through Current(); a new
// World restarts the clock at zero.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  // Throws std::logic_error when no World exists.
  static World& Current();
  static bool Exists();

  // The root of the current scene; its children are the scene's top objects. Both roots are the
  // 1280 x 720 canvas rectangle with their pivot at its centre (640, 360), so a top object at
  // local position (0, 0) sits in the middle of the screen.
  Node& sceneRoot();
  // Root of the objects that survive scene loads (drawn after the scene).
  Node& persistentRoot();
  const std::string& sceneName() const;

  // Scene loading by name happens at the start of the next frame: the old scene's objects are
  // destroyed, then the builder registered for the name (or assets/scenes/<name>.json) fills the
  // new root. A scene file holds one node tree or an array of them (see engine/template).
  // LoadScene throws std::invalid_argument for a name with neither builder nor file.
  using SceneBuilder = std::function<void(Node& root)>;
  static void RegisterScene(const std::string& name, SceneBuilder builder);
  static bool HasScene(const std::string& name);
  void LoadScene(const std::string& name);
  bool sceneLoadPending() const;
  // Scene loads carried out so far in this process, across worlds (a restart keeps counting), so
  // a client can wait for the load it caused rather than read the scene it is leaving.
  static uint64_t sceneLoadCount();

  // Advances one frame of realSeconds (scaled by Time::timeScale for game time): pending scene
  // load, physics steps (each followed by the sequences waiting for one), start, update,
  // sequences, delayed calls, tweens, late update, end-of-frame sequences, deferred destruction.
  // Back ends deliver the pointer (EventSystem) between frames, before calling Step.
  void Step(float realSeconds);
  // Real seconds the World can go without a frame while nothing drawn changes: zero while a scene
  // load, a tween that moves every frame, a component not yet started or animating, or a
  // frame-by-frame wait is pending; else until the first timed wait, delayed call or ornament
  // step is due (infinity when nothing is; see TweenRunner::kOrnamentPixels).
  double QuietSeconds();
  // Passes over up to `most` frames of frameSeconds without running their hooks, while all
  // those frames would do is move nodes by tweens: nothing needs every frame (as for
  // QuietSeconds, and no physics step hook, pending destruction or failing callback either),
  // and the frames come before the first on which a timed wait, a delayed call or a tween's
  // step falls due. The clock, the frame count, the physics backlog and the tweens advance
  // exactly as those frames would have advanced them, so the frame that runs next sees the same
  // times and the same tree. Returns the frames passed over.
  uint64_t SkipQuietFrames(float frameSeconds, uint64_t most);
  // Lifecycle events from the platform, sent to every component of an active node (disabled ones
  // too). Every hook and callback the frame runs goes through GuardedCall (engine/scene/Guarded.h).
  void SendAppPaused(bool paused);
  void SendAppQuitting();

  Scheduler& scheduler();
  TweenRunner& tweens();

  // Internal: nodes announce destruction so sequences, calls and tweens on them stop.
  void ForgetNode(const Node& node);
  void QueueDestroy(Node& node);

 private:
  void ApplyPendingLoad();
  void RunPhysicsSteps();
  void RunStarts(LiveLists& lists);
  // Strict: also what only a run of frames would do (for SkipQuietFrames).
  bool NeedsEveryFrame(bool strict);
  void FlushDestroyed();
  void Broadcast(const char* what, const std::function<void(Component&)>& hook);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm
