#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Recorder.h"
#include "engine/scene/World.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::kFrame;
using testing::Recorder;

// Runs a function from a hook, to make things happen in the middle of a frame.
class Hook : public Component {
 public:
  std::function<void()> onUpdate;
  void OnUpdate() override {
    if (onUpdate) onUpdate();
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  Node& Spawn(const std::string& tag, Node* parent = nullptr) {
    Node& node = (parent ? *parent : world.sceneRoot()).CreateChild(tag);
    node.AddComponent<Recorder>(log, tag);
    return node;
  }
  // The log so far, without physics steps (which come and go with the frame length).
  std::vector<std::string> Take() {
    std::vector<std::string> lines;
    for (auto& line : std::exchange(log, {}))
      if (!line.ends_with(":fixed")) lines.push_back(line);
    return lines;
  }
  // The log without the per-frame hooks.
  std::vector<std::string> TakeEvents() {
    std::vector<std::string> events;
    for (auto& line : Take())
      if (!line.ends_with(":update") && !line.ends_with(":late")) events.push_back(line);
    return events;
  }

  std::vector<std::string> log;  // outlives the World, whose teardown still writes to it
  World world;
};

TEST_F(LifecycleTest, ComponentMeetsHooksInOrderAndIsDestroyedAtEndOfFrame) {
  Node& node = Spawn("a");
  EXPECT_THAT(Take(), ElementsAre("a:created", "a:enabled"));
  world.Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("a:start", "a:update", "a:late"));
  world.Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("a:update", "a:late"));

  uint64_t id = node.id();
  node.Destroy();
  EXPECT_THAT(Take(), ElementsAre("a:disabled"));
  EXPECT_FALSE(node.activeInHierarchy());
  EXPECT_EQ(Node::FindById(id), &node);  // still there until the frame ends
  world.Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("a:destroyed"));
  EXPECT_EQ(Node::FindById(id), nullptr);
  EXPECT_EQ(world.sceneRoot().childCount(), 0u);
}

TEST_F(LifecycleTest, SwitchingParentOffReachesDescendantsThatWereOn) {
  Node& parent = Spawn("p");
  Node& child = Spawn("c", &parent);
  Spawn("g", &child);
  Node& dormant = Spawn("d", &parent);
  dormant.SetActive(false);
  child.GetComponent<Recorder>()->setEnabled(false);
  Take();

  parent.SetActive(false);
  EXPECT_THAT(Take(), ElementsAre("p:disabled", "g:disabled"));
  EXPECT_FALSE(child.GetComponent<Recorder>()->isActiveAndEnabled());

  parent.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("p:enabled", "g:enabled"));
  child.GetComponent<Recorder>()->setEnabled(true);
  EXPECT_THAT(Take(), ElementsAre("c:enabled"));
}

TEST_F(LifecycleTest, SwitchedOffNodeNeitherStartsNorUpdatesUntilBack) {
  Node& node = Spawn("a");
  node.SetActive(false);
  Take();
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_THAT(Take(), IsEmpty());
  node.SetActive(true);
  world.Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("a:enabled", "a:start", "a:update", "a:late"));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameHooksUntilEnabledAgain) {
  Node& started = Spawn("a");
  world.Step(kFrame);
  Node& fresh = Spawn("b");  // switched off before its first frame
  Recorder& a = *started.GetComponent<Recorder>();
  Recorder& b = *fresh.GetComponent<Recorder>();
  b.setEnabled(false);
  a.setEnabled(false);
  log.clear();
  for (int i = 0; i < 3; ++i) world.Step(kFrame);
  EXPECT_THAT(log, IsEmpty());  // no start, update, late or physics step

  a.setEnabled(true);
  b.setEnabled(true);
  world.Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("a:enabled", "b:enabled", "b:start", "a:update", "b:update",
                                  "a:late", "b:late"));
}

TEST_F(LifecycleTest, DetachedTreeIsCreatedAtOnceAndEnabledWhenItJoinsTheWorld) {
  auto detached = std::make_unique<Node>("loose");
  detached->AddComponent<Recorder>(log, "l");
  EXPECT_THAT(Take(), ElementsAre("l:created"));
  Node& joined = world.sceneRoot().AddChild(std::move(detached));
  EXPECT_THAT(Take(), ElementsAre("l:enabled"));

  std::unique_ptr<Node> taken = joined.DetachFromParent();
  EXPECT_THAT(Take(), ElementsAre("l:disabled"));
  world.Step(kFrame);
  EXPECT_THAT(Take(), IsEmpty());
  taken.reset();
  EXPECT_THAT(Take(), ElementsAre("l:destroyed"));
}

TEST_F(LifecycleTest, NodeDestroyedDuringUpdateIsSwitchedOffAtOnce) {
  Hook& killer = world.sceneRoot().CreateChild("killer").AddComponent<Hook>();
  Node& victim = Spawn("v");  // updates after the killer
  world.Step(kFrame);
  Take();
  killer.onUpdate = [&] { victim.Destroy(); };
  world.Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("v:disabled", "v:destroyed"));
}

TEST_F(LifecycleTest, DestroyedSubtreeHearsDisabledThenDestroyedParentFirst) {
  Node& parent = Spawn("p");
  Spawn("c", &parent);
  Take();
  parent.Destroy();
  world.Step(kFrame);
  EXPECT_THAT(TakeEvents(), ElementsAre("p:disabled", "c:disabled", "p:destroyed", "c:destroyed"));
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjectsAndDestroysTheRest) {
  World::RegisterScene("Second", [](Node& root) { root.CreateChild("fresh"); });
  Node& keeper = Spawn("keep");
  keeper.DontDestroyOnLoad();
  Node& parent = Spawn("old");
  Spawn("oldChild", &parent);
  Node& nested = Spawn("nested", &parent);
  nested.DontDestroyOnLoad();  // only top objects can be kept
  world.Step(kFrame);
  Take();

  world.LoadScene("Second");
  EXPECT_TRUE(world.sceneLoadPending());
  EXPECT_EQ(world.sceneRoot().childCount(), 1u);  // nothing happens before the next frame
  world.Step(kFrame);
  EXPECT_THAT(TakeEvents(), ElementsAre("old:disabled", "oldChild:disabled", "nested:disabled",
                                        "old:destroyed", "oldChild:destroyed", "nested:destroyed"));
  EXPECT_EQ(world.sceneName(), "Second");
  ASSERT_EQ(world.sceneRoot().childCount(), 1u);
  EXPECT_EQ(world.sceneRoot().child(0)->name(), "fresh");
  EXPECT_EQ(keeper.parent(), &world.persistentRoot());
  EXPECT_TRUE(keeper.activeInWorld());
  EXPECT_THROW(world.LoadScene("NoSuchScene"), std::invalid_argument);
}

TEST_F(LifecycleTest, AppPausedAndQuittingReachComponentsOfActiveNodes) {
  Spawn("scene");
  Node& keeper = Spawn("keep");
  keeper.DontDestroyOnLoad();
  Spawn("off").SetActive(false);
  Take();
  world.SendAppPaused(true);
  world.SendAppPaused(false);
  world.SendAppQuitting();
  world.SendAppQuitting();  // the window's close and the shutdown both report it: heard once
  EXPECT_THAT(Take(), ElementsAre("scene:paused", "keep:paused", "scene:resumed", "keep:resumed",
                                  "scene:quitting", "keep:quitting"));
}

TEST(WorldTest, CurrentIsValidExactlyWhileAWorldLives) {
  EXPECT_FALSE(World::Exists());
  EXPECT_THROW(World::Current(), std::logic_error);
  std::vector<std::string> log;
  {
    World world;
    EXPECT_EQ(&World::Current(), &world);
    world.sceneRoot().CreateChild("a").AddComponent<Recorder>(log, "a");
  }
  EXPECT_THAT(log, ElementsAre("a:created", "a:enabled", "a:disabled", "a:destroyed"));
  EXPECT_FALSE(World::Exists());
}

TEST(WorldTest, OnlyOneWorldAtATime) {
  World world;
  EXPECT_THROW(World second, std::logic_error);
  EXPECT_EQ(&World::Current(), &world);
}

TEST(TimeTest, ScaledTimeStopsAtZeroWhileRealTimeRuns) {
  World world;
  world.Step(0.5f);
  Time::setTimeScale(0);
  world.Step(0.5f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
  EXPECT_DOUBLE_EQ(Time::time(), 0.5);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 1.0);
  EXPECT_EQ(Time::frameCount(), 2u);
  Time::setTimeScale(1);
}

TEST(TimeTest, PhysicsStepsFollowGameTime) {
  std::vector<std::string> log;
  World world;
  world.sceneRoot().CreateChild("a").AddComponent<Recorder>(log, "a");
  world.Step(kFrame);  // start
  log.clear();
  for (int i = 0; i < 60; ++i) world.Step(kFrame);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:fixed"), 50);
}

}  // namespace
}  // namespace qm
