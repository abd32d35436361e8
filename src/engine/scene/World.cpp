#include "engine/scene/World.h"

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>

#include "engine/scene/Guarded.h"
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

// A component met by a frame pass, with its node's id so a node freed meanwhile is skipped.
struct Entry {
  Node* node;
  uint64_t nodeId;
  Component* component;
};

void CollectActive(Node& node, std::vector<Entry>& out) {
  if (!node.activeSelf() || node.destroyPending()) return;
  for (const auto& c : node.components()) out.push_back({&node, node.id(), c.get()});
  for (const auto& child : node.children()) CollectActive(*child, out);
}

// Entries are gathered when the structure last changed; while it has not changed since, every
// node of them is still live and only the component's own switch is looked at. The list keeps
// disabled components because app events reach them.
bool StillActive(const Entry& e, uint64_t gatheredAt) {
  if (!e.component->enabled()) return false;
  if (Node::structureEpoch() == gatheredAt) return true;
  return Node::FindById(e.nodeId) == e.node && e.node->activeInWorld();
}

// Runs one hook of one component under the frame's error policy.
template <class Hook>
void RunHook(const char* what, const Entry& e, const Hook& hook) {
  GuardedCall(what, e.node->name(), [&] { hook(*e.component); });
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

  std::vector<Entry> entries;
  uint64_t entriesEpoch = ~uint64_t{0};
  bool quitSent = false;

  // The live components in tree order, gathered again only after the structure changed.
  const std::vector<Entry>& ActiveEntries() {
    if (entriesEpoch != Node::structureEpoch()) {
      entries.clear();
      CollectActive(*sceneRoot, entries);
      CollectActive(*persistentRoot, entries);
      entriesEpoch = Node::structureEpoch();
    }
    return entries;
  }
};

World::World() {
  if (current) throw std::logic_error("a World already exists");
  impl_ = std::make_unique<Impl>();
  impl_->sceneRoot->worldRoot_ = true;
  impl_->persistentRoot->worldRoot_ = true;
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
  if (!HasScene(name)) throw std::invalid_argument("unknown scene: " + name);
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
  Clock& clock = TheClock();
  ++clock.frameCount;
  clock.unscaledDeltaTime = std::max(0.f, realSeconds);
  clock.deltaTime = clock.unscaledDeltaTime * clock.timeScale;
  clock.time += clock.deltaTime;
  clock.realtime += clock.unscaledDeltaTime;

  ApplyPendingLoad();
  RunPhysicsSteps();

  // A copy: hooks may change the structure, which regathers the cached list.
  const std::vector<Entry> entries = impl_->ActiveEntries();
  const uint64_t gatheredAt = impl_->entriesEpoch;
  for (const Entry& e : entries)
    if (!e.component->started() && StillActive(e, gatheredAt)) {
      e.component->markStarted();
      RunHook("OnStart", e, [](Component& c) { c.OnStart(); });
    }
  for (const Entry& e : entries)
    if (e.component->started() && StillActive(e, gatheredAt))
      RunHook("OnUpdate", e, [](Component& c) { c.OnUpdate(); });

  impl_->scheduler.ResumeFrameWaits();
  impl_->scheduler.RunDueInvokes();
  impl_->tweens.Update(clock.deltaTime, clock.unscaledDeltaTime);

  for (const Entry& e : entries)
    if (e.component->started() && StillActive(e, gatheredAt))
      RunHook("OnLateUpdate", e, [](Component& c) { c.OnLateUpdate(); });

  impl_->scheduler.ResumeEndOfFrame();
  FlushDestroyed();
}

double World::QuietSeconds() {
  if (impl_->loadPending || impl_->tweens.activeCount() > 0) return 0;
  for (const Entry& e : impl_->ActiveEntries()) {
    if (!StillActive(e, impl_->entriesEpoch)) continue;
    if (!e.component->started() || e.component->Animating()) return 0;
  }
  const Scheduler::Lull lull = impl_->scheduler.Quiet();
  const float scale = Time::timeScale();
  const double game =
      scale > 0 ? lull.gameSeconds / scale : std::numeric_limits<double>::infinity();
  return std::min(game, lull.realSeconds);
}

void World::RunPhysicsSteps() {
  double& backlog = impl_->physicsBacklog;
  backlog += TheClock().deltaTime;
  int steps = 0;
  while (backlog + kPhysicsTolerance >= Time::fixedDeltaTime) {
    if (steps++ == Time::maxPhysicsStepsPerFrame) {
      backlog = 0;
      break;
    }
    backlog -= Time::fixedDeltaTime;
    const std::vector<Entry> entries = impl_->ActiveEntries();
    const uint64_t gatheredAt = impl_->entriesEpoch;
    for (const Entry& e : entries)
      if (e.component->started() && StillActive(e, gatheredAt))
        RunHook("OnFixedUpdate", e, [](Component& c) { c.OnFixedUpdate(); });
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

// A copy of the live list: a hook may change the tree, which regathers the cached one.
void World::Broadcast(const char* what, const std::function<void(Component&)>& hook) {
  const std::vector<Entry> entries = impl_->ActiveEntries();
  for (const Entry& e : entries)
    if (Node::FindById(e.nodeId) == e.node && e.node->activeInWorld()) RunHook(what, e, hook);
}

}  // namespace qm
