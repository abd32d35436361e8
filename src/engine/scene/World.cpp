#include "engine/scene/World.h"

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>

#include "engine/resources/Assets.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/LiveComponents.h"
#include "engine/scene/SceneFiles.h"
#include "engine/scene/Scheduler.h"
#include "engine/tween/TweenRunner.h"

namespace qm {
namespace {

World* current = nullptr;

struct Clock {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  double time = 0;
  double realtime = 0;
  float timeScale = 1;
  uint64_t frameCount = 0;
};

Clock& TheClock() {
  static Clock clock;
  return clock;
}

uint64_t& SceneLoads() {
  static uint64_t loads = 0;
  return loads;
}

std::map<std::string, World::SceneBuilder>& Builders() {
  static std::map<std::string, World::SceneBuilder> builders;
  return builders;
}

constexpr Vec2 kCanvasSize{1280, 720};
constexpr double kPhysicsTolerance = 1e-6;

std::unique_ptr<Node> MakeRoot(const std::string& name) {
  auto root = std::make_unique<Node>(name);
  root->setSize(kCanvasSize);
  root->setLocalPosition(kCanvasSize * 0.5f);
  return root;
}

// One frame's tick of the clock; the skipping of quiet frames repeats exactly this.
void AdvanceClock(Clock& clock, float realSeconds) {
  ++clock.frameCount;
  clock.unscaledDeltaTime = std::max(0.f, realSeconds);
  clock.deltaTime = clock.unscaledDeltaTime * clock.timeScale;
  clock.time += clock.deltaTime;
  clock.realtime += clock.unscaledDeltaTime;
}

// Adds a frame's game time to the physics backlog and takes from it the steps now due.
int TakePhysicsSteps(double& backlog, float deltaTime) {
  backlog += deltaTime;
  int steps = 0;
  while (backlog + kPhysicsTolerance >= Time::fixedDeltaTime) {
    if (steps == Time::maxPhysicsStepsPerFrame) {
      backlog = 0;
      break;
    }
    backlog -= Time::fixedDeltaTime;
    ++steps;
  }
  return steps;
}

// Whether a started, active component of the list animates (`asks` calls Animating, which only
// the World may). Those that leave Animating to the base leave the list.
template <class Ask>
bool AnyAnimating(std::vector<LiveEntry>& list, const LiveLists& lists, const Ask& asks) {
  bool leftAlone = false, animating = false;
  for (LiveEntry& e : list) {
    if (!lists.StillActive(e) || !e.component->started()) continue;
    if (asks(*e.component)) {
      animating = true;
      break;
    }
    if (e.component->LeavesAlone(Component::kLeavesAnimating)) {
      e.node = nullptr;
      leftAlone = true;
    }
  }
  if (leftAlone) std::erase_if(list, [](const LiveEntry& e) { return e.node == nullptr; });
  return animating;
}

// Runs one hook of one component under the frame's error policy.
template <class Hook>
void RunHook(const char* what, const LiveEntry& e, const Hook& hook) {
  GuardedCall(what, e.node->name(), [&] { hook(*e.component); });
}

// Calls one per-frame hook on the started, still active components of a pass list, in tree
// order. Components that turn out to leave the hook to the base leave the list.
template <class Call>
void RunPass(const LiveLists& lists, std::vector<LiveEntry>& pass, Component::Hook hook,
             const char* what, const Call& call) {
  bool leftAlone = false;
  for (LiveEntry& e : pass) {
    if (!lists.StillActive(e) || !e.component->started()) continue;
    const uint64_t freed = Node::freedCount();
    RunHook(what, e, call);
    // A hook that freed nodes may have freed its own: then it is asked again next time.
    if (Node::freedCount() == freed && e.component->LeavesAlone(hook)) {
      e.node = nullptr;
      leftAlone = true;
    }
  }
  if (leftAlone) std::erase_if(pass, [](const LiveEntry& e) { return e.node == nullptr; });
}

}  // namespace

// ---- Time ----

float Time::deltaTime() {
  return TheClock().deltaTime;
}
float Time::unscaledDeltaTime() {
  return TheClock().unscaledDeltaTime;
}
double Time::time() {
  return TheClock().time;
}
double Time::realtimeSinceStartup() {
  return TheClock().realtime;
}
float Time::timeScale() {
  return TheClock().timeScale;
}
void Time::setTimeScale(float scale) {
  TheClock().timeScale = std::max(0.f, scale);
}
uint64_t Time::frameCount() {
  return TheClock().frameCount;
}

// ---- World ----

struct World::Impl {
  std::unique_ptr<Node> sceneRoot = MakeRoot("Scene");
  std::unique_ptr<Node> persistentRoot = MakeRoot("DontDestroyOnLoad");
  std::string sceneName;
  std::string pendingScene;
  bool loadPending = false;
  Scheduler scheduler;
  TweenRunner tweens;
  std::vector<uint64_t> destroyQueue;
  double physicsBacklog = 0;
  LiveComponents live;
  bool quitSent = false;
  bool lastFrameFailed = false;  // a callback of the last frame threw

  std::shared_ptr<LiveLists> Live() { return live.Current(*sceneRoot, *persistentRoot); }
};

World::World() {
  if (current) throw std::logic_error("a World already exists");
  impl_ = std::make_unique<Impl>();
  impl_->sceneRoot->worldRoot_ = true;
  impl_->persistentRoot->worldRoot_ = true;
  Node::StructureChanged();
  TheClock() = Clock{};
  current = this;
}

World::~World() {
  impl_->scheduler.Clear();
  impl_->tweens.Clear();
  // Components hear OnDisabled / OnDestroyed while World::Current() still answers.
  impl_->sceneRoot.reset();
  impl_->persistentRoot.reset();
  impl_->scheduler.Clear();
  impl_->tweens.Clear();
  current = nullptr;
}

World& World::Current() {
  if (!current) throw std::logic_error("no World exists");
  return *current;
}

bool World::Exists() {
  return current != nullptr;
}

Node& World::sceneRoot() {
  return *impl_->sceneRoot;
}
Node& World::persistentRoot() {
  return *impl_->persistentRoot;
}
const std::string& World::sceneName() const {
  return impl_->sceneName;
}
Scheduler& World::scheduler() {
  return impl_->scheduler;
}
TweenRunner& World::tweens() {
  return impl_->tweens;
}

// ---- scenes ----

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
  Builders()[name] = std::move(builder);
}

bool World::HasScene(const std::string& name) {
  return Builders().count(name) != 0 || SceneFileExists(name);
}

void World::LoadScene(const std::string& name) {
  // Scenes are asked for by the code: one the build does not hold is a missing shipped file.
  if (!HasScene(name)) throw AssetError(SceneFilePath(name) + ": cannot be read");
  impl_->pendingScene = name;
  impl_->loadPending = true;
}

bool World::sceneLoadPending() const {
  return impl_->loadPending;
}

uint64_t World::sceneLoadCount() {
  return SceneLoads();
}

void World::ApplyPendingLoad() {
  if (!impl_->loadPending) return;
  impl_->loadPending = false;
  std::string name = std::move(impl_->pendingScene);
  Node& root = *impl_->sceneRoot;
  while (root.childCount() > 0) {
    Node& top = *root.children().back();
    top.SendDestroyed();
    top.TakeFromParent().reset();
  }
  impl_->sceneName = name;
  ++SceneLoads();
  auto builder = Builders().find(name);
  if (builder != Builders().end())
    builder->second(root);
  else
    BuildSceneFromFile(name, root);
}

// ---- the frame ----

void World::Step(float realSeconds) {
  const uint64_t errorsBefore = CallbackErrorCount();
  Clock& clock = TheClock();
  AdvanceClock(clock, realSeconds);

  ApplyPendingLoad();
  RunPhysicsSteps();

  // Held for the whole frame: hooks that change the structure make the next frame gather anew.
  const std::shared_ptr<LiveLists> lists = impl_->Live();
  RunStarts(*lists);
  RunPass(*lists, lists->update, Component::kLeavesUpdate, "OnUpdate",
          [](Component& c) { c.OnUpdate(); });

  impl_->scheduler.ResumeFrameWaits();
  impl_->scheduler.RunDueInvokes();
  impl_->tweens.Update(clock.deltaTime, clock.unscaledDeltaTime);

  RunPass(*lists, lists->lateUpdate, Component::kLeavesLateUpdate, "OnLateUpdate",
          [](Component& c) { c.OnLateUpdate(); });

  impl_->scheduler.ResumeEndOfFrame();
  FlushDestroyed();
  impl_->lastFrameFailed = CallbackErrorCount() != errorsBefore;
}

void World::RunStarts(LiveLists& lists) {
  bool started = false;
  for (LiveEntry& e : lists.unstarted) {
    if (!lists.StillActive(e) || e.component->started()) continue;
    e.component->markStarted();
    RunHook("OnStart", e, [](Component& c) { c.OnStart(); });
    e.node = nullptr;
    started = true;
  }
  if (started) std::erase_if(lists.unstarted, [](const LiveEntry& e) { return e.node == nullptr; });
}

bool World::NeedsEveryFrame(bool strict) {
  if (impl_->loadPending) return true;
  // Frames passed over still move nodes by tweens (see SkipQuietFrames); a resting window waits
  // for an ornament's next step (see QuietSeconds).
  if (!strict) {
    const TweenRunner::NextChange change = impl_->tweens.NextChangeIn();
    if (change.gameSeconds <= 0 || change.realSeconds <= 0) return true;
  }
  const std::shared_ptr<LiveLists> lists = impl_->Live();
  for (const LiveEntry& e : lists->unstarted)
    if (lists->StillActive(e) && !e.component->started()) return true;
  if (AnyAnimating(lists->animating, *lists, [](const Component& c) { return c.Animating(); }))
    return true;
  if (!strict) return false;
  // Passing over frames must also leave out nothing that the frames would have run.
  if (impl_->lastFrameFailed || !impl_->destroyQueue.empty()) return true;
  for (const LiveEntry& e : lists->fixedUpdate)
    if (lists->StillActive(e) && e.component->started() &&
        !e.component->LeavesAlone(Component::kLeavesFixedUpdate))
      return true;
  return false;
}

double World::QuietSeconds() {
  if (NeedsEveryFrame(false)) return 0;
  const Scheduler::Due due = impl_->scheduler.NextDue();
  if (due.everyFrame) return 0;
  // Infinity where nothing waits stays infinity; a due time already past means a frame now.
  const TweenRunner::NextChange step = impl_->tweens.NextChangeIn();
  const double game = std::min(std::max(0.0, due.gameTime - Time::time()), step.gameSeconds);
  const double real =
      std::min(std::max(0.0, due.realTime - Time::realtimeSinceStartup()), step.realSeconds);
  const float scale = Time::timeScale();
  return std::min(scale > 0 ? game / scale : std::numeric_limits<double>::infinity(), real);
}

uint64_t World::SkipQuietFrames(float frameSeconds, uint64_t most) {
  if (most == 0 || NeedsEveryFrame(true)) return 0;
  const Scheduler::Due due = impl_->scheduler.NextDue();
  if (due.everyFrame) return 0;
  Clock& clock = TheClock();
  uint64_t skipped = 0;
  while (skipped < most) {
    Clock next = clock;
    AdvanceClock(next, frameSeconds);
    if (Time::Reached(next.time, due.gameTime) || Time::Reached(next.realtime, due.realTime) ||
        !impl_->tweens.StepOnlyMoves(next.deltaTime, next.unscaledDeltaTime))
      break;
    clock = next;
    TakePhysicsSteps(impl_->physicsBacklog, clock.deltaTime);
    impl_->tweens.Update(clock.deltaTime, clock.unscaledDeltaTime);
    ++skipped;
  }
  return skipped;
}

void World::RunPhysicsSteps() {
  const int steps = TakePhysicsSteps(impl_->physicsBacklog, TheClock().deltaTime);
  for (int step = 0; step < steps; ++step) {
    const std::shared_ptr<LiveLists> lists = impl_->Live();
    RunPass(*lists, lists->fixedUpdate, Component::kLeavesFixedUpdate, "OnFixedUpdate",
            [](Component& c) { c.OnFixedUpdate(); });
    impl_->scheduler.ResumeAfterPhysicsStep();
  }
}

void World::QueueDestroy(Node& node) {
  impl_->destroyQueue.push_back(node.id());
}

void World::FlushDestroyed() {
  // Destroying may queue more (a hook destroying another node): keep going until empty.
  while (!impl_->destroyQueue.empty()) {
    std::vector<uint64_t> queue = std::move(impl_->destroyQueue);
    impl_->destroyQueue.clear();
    for (uint64_t id : queue) {
      Node* node = Node::FindById(id);
      if (!node || !node->parent()) continue;
      node->SendDestroyed();
      if (Node::FindById(id) == node && node->parent()) node->TakeFromParent().reset();
    }
  }
}

void World::ForgetNode(const Node& node) {
  Node& n = const_cast<Node&>(node);
  if (n.sequenceCount_) impl_->scheduler.StopAll(n);
  if (n.invokeCount_) impl_->scheduler.CancelAllInvokes(n);
  if (n.tweenCount_) impl_->tweens.DropNode(n);
}

// ---- platform events ----

void World::SendAppPaused(bool paused) {
  Broadcast("OnAppPaused", [paused](Component& c) { c.OnAppPaused(paused); });
}

void World::SendAppQuitting() {
  // An app quits once, however many parts of the platform report it.
  if (impl_->quitSent) return;
  impl_->quitSent = true;
  Broadcast("OnAppQuitting", [](Component& c) { c.OnAppQuitting(); });
}

// Disabled components hear app events too.
void World::Broadcast(const char* what, const std::function<void(Component&)>& hook) {
  const std::shared_ptr<LiveLists> lists = impl_->Live();
  for (const LiveEntry& e : lists->all)
    if (lists->NodeStillLive(e)) RunHook(what, e, hook);
}

}  // namespace qm
