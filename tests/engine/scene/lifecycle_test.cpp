/*
 * Pins down which hooks a component hears, in what order and in which frame. Most tests build a
 * small tree of recording nodes, change it, step the World and compare the log with an exact list;
 * reading the log also empties it, so each comparison covers only what happened since the last
 * one. Changes between frames come from the test body, and changes in the middle of a frame from a
 * component that runs a given function in its update. The closing tests cover the World's lifetime
 * and the clocks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "engine/resources/Assets.h"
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
    // Calling an empty std::function would throw, and the hook is often stepped before a test
    // gives it work.
    if (onUpdate) onUpdate();
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  Node& Spawn(const std::string& tag, Node* parent = nullptr) {
    Node& node = (parent ? *parent : world.sceneRoot()).CreateChild(tag);
    // The tag serves as both the node's name and the prefix of its log lines.
    node.AddComponent<Recorder>(log, tag);
    return node;
  }
  // The log so far, without physics steps (which come and go with the frame length).
  std::vector<std::string> Take() {
    std::vector<std::string> lines;
    // Swapping in an empty vector clears the log in the same step as reading it, so each line is
    // returned by one call only.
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
  // Creation and enabling happen inside AddComponent; the start hook waits for the next frame.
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
  // No update or late line comes between: a node marked for destruction gets no more frame hooks,
  // although it exists until the step ends.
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
  // The dormant node was already off and the child's recorder already disabled, so neither hears a
  // second switch-off. The grandchild does, because the child's node is still active and only its
  // component was disabled.
  EXPECT_THAT(Take(), ElementsAre("p:disabled", "g:disabled"));
  EXPECT_FALSE(child.GetComponent<Recorder>()->isActiveAndEnabled());

  parent.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("p:enabled", "g:enabled"));
  child.GetComponent<Recorder>()->setEnabled(true);
  // Enabled after the parent came back, so the hook fires at once; while the parent was off, the
  // flag alone would not have been enough.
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
  // The start hook was put off, not lost: it comes in the first frame in which the node is active.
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
  // Reads the raw log rather than Take(), which would hide physics steps.
  EXPECT_THAT(log, IsEmpty());  // no start, update, late or physics step

  a.setEnabled(true);
  b.setEnabled(true);
  world.Step(kFrame);
  // Every start in a frame comes before the first update, so b starts ahead of a's update. The
  // other recorder had started before it was disabled and does not start again.
  EXPECT_THAT(Take(), ElementsAre("a:enabled", "b:enabled", "b:start", "a:update", "b:update",
                                  "a:late", "b:late"));
}

TEST_F(LifecycleTest, DetachedTreeIsCreatedAtOnceAndEnabledWhenItJoinsTheWorld) {
  auto detached = std::make_unique<Node>("loose");
  detached->AddComponent<Recorder>(log, "l");
  EXPECT_THAT(Take(), ElementsAre("l:created"));
  // Ownership moves to the scene root, and the returned reference is to the same node, now
  // enabled.
  Node& joined = world.sceneRoot().AddChild(std::move(detached));
  EXPECT_THAT(Take(), ElementsAre("l:enabled"));

  std::unique_ptr<Node> taken = joined.DetachFromParent();
  EXPECT_THAT(Take(), ElementsAre("l:disabled"));
  world.Step(kFrame);
  EXPECT_THAT(Take(), IsEmpty());
  // The unique_ptr is the sole owner after detaching, so this frees the node immediately instead
  // of at the end of a frame.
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
  // There is no v:update line: the victim was due later in the same pass and is skipped once
  // destroyed.
  EXPECT_THAT(Take(), ElementsAre("v:disabled", "v:destroyed"));
}

TEST_F(LifecycleTest, DestroyedSubtreeHearsDisabledThenDestroyedParentFirst) {
  Node& parent = Spawn("p");
  Spawn("c", &parent);
  Take();
  parent.Destroy();
  world.Step(kFrame);
  // The hooks go through the subtree in two rounds: everyone hears disabled before anyone hears
  // destroyed, and parents come before children in both.
  EXPECT_THAT(TakeEvents(), ElementsAre("p:disabled", "c:disabled", "p:destroyed", "c:destroyed"));
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjectsAndDestroysTheRest) {
  World::RegisterScene("Second", [](Node& root) { root.CreateChild("fresh"); });
  Node& keeper = Spawn("keep");
  keeper.DontDestroyOnLoad();
  Node& parent = Spawn("old");
  Spawn("oldChild", &parent);
  Node& nested = Spawn("nested", &parent);
  // This node sits below another, so the call does not save it; it goes down with its parent in
  // the expected events.
  nested.DontDestroyOnLoad();  // only top objects can be kept
  world.Step(kFrame);
  Take();

  world.LoadScene("Second");
  EXPECT_TRUE(world.sceneLoadPending());
  // Only "old" is counted, because the kept node has already moved under the persistent root.
  EXPECT_EQ(world.sceneRoot().childCount(), 1u);  // nothing happens before the next frame
  // One step does the whole exchange: the old nodes are disabled, then destroyed, and the new
  // scene is built.
  world.Step(kFrame);
  EXPECT_THAT(TakeEvents(), ElementsAre("old:disabled", "oldChild:disabled", "nested:disabled",
                                        "old:destroyed", "oldChild:destroyed", "nested:destroyed"));
  EXPECT_EQ(world.sceneName(), "Second");
  ASSERT_EQ(world.sceneRoot().childCount(), 1u);
  EXPECT_EQ(world.sceneRoot().child(0)->name(), "fresh");
  EXPECT_EQ(keeper.parent(), &world.persistentRoot());
  EXPECT_TRUE(keeper.activeInWorld());
  // Scenes are asked for by the code: one the build does not hold is a missing shipped file.
  EXPECT_THROW(world.LoadScene("NoSuchScene"), qm::AssetError);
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
  // Scene nodes hear each message before persistent ones, and the node that is switched off hears
  // none.
  EXPECT_THAT(Take(), ElementsAre("scene:paused", "keep:paused", "scene:resumed", "keep:resumed",
                                  "scene:quitting", "keep:quitting"));
}

// A hook early in a frame changes a node whose components come later (or earlier) in the same
// frame: what they hear in that frame and the next.
TEST(MidFrameChangeTest, LaterHooksOfTheFrameSeeTheChangeAtOnce) {
  struct Case {
    const char* what;
    bool victimFirst;  // the victim's components come before the hook's in tree order
    std::function<void(Node&victim, Node&spare, std::unique_ptr<Node>&held)> prepare, change;
    std::vector<std::string> thisFrame, nextFrame;
  };
  auto nothing = [](Node&, Node&, std::unique_ptr<Node>&) {};
  auto off = [](Node& v, Node&, std::unique_ptr<Node>&) {
    v.GetComponent<Recorder>()->setEnabled(false);
  };
  auto on = [](Node& v, Node&, std::unique_ptr<Node>&) {
    v.GetComponent<Recorder>()->setEnabled(true);
  };
  // In the first "enabled" row the victim comes after the hook, so it still gets this frame's
  // update. When it comes first, the update has passed it and only the late round is left. A move
  // between live parents causes no disabled or enabled line, and a node created in mid-frame
  // starts in the next one.
  const std::vector<Case> cases = {
      {"disabled", false, nothing, off, {"v:disabled"}, {}},
      {"enabled", false, off, on, {"v:enabled", "v:update", "v:late"}, {"v:update", "v:late"}},
      {"enabled, already passed by the update",
       true,
       off,
       on,
       {"v:enabled", "v:late"},
       {"v:update", "v:late"}},
      {"parent switched off",
       false,
       nothing,
       [](Node& v, Node&, std::unique_ptr<Node>&) { v.parent()->SetActive(false); },
       {"v:disabled"},
       {}},
      {"taken out of the World",
       false,
       nothing,
       [](Node& v, Node&, std::unique_ptr<Node>& held) { held = v.DetachFromParent(); },
       {"v:disabled"},
       {}},
      {"freed at once",
       false,
       nothing,
       [](Node& v, Node&, std::unique_ptr<Node>&) { v.DetachFromParent().reset(); },
       {"v:disabled", "v:destroyed"},
       {}},
      {"freed, and a new node made in its place",
       false,
       nothing,
       [](Node& v, Node& spare, std::unique_ptr<Node>&) {
         // The parent has to be fetched first, since the next line frees the victim and its
         // pointer with it.
         Node& parent = *v.parent();
         v.DetachFromParent().reset();
         parent.CreateChild("w").AddComponent<Recorder>(*spare.GetComponent<Recorder>()->log(),
                                                        "w");
       },
       {"v:disabled", "v:destroyed", "w:created", "w:enabled"},
       {"w:start", "w:update", "w:late"}},
      {"moved under another live parent",
       false,
       nothing,
       [](Node& v, Node& spare, std::unique_ptr<Node>&) { v.SetParent(spare, true); },
       {"v:update", "v:late"},
       {"v:update", "v:late"}},
      {"brought in from a switched-off parent",
       false,
       [](Node& v, Node&, std::unique_ptr<Node>&) { v.parent()->SetActive(false); },
       [](Node& v, Node& spare, std::unique_ptr<Node>&) { v.SetParent(spare); },
       {"v:enabled"},
       {"v:update", "v:late"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> log;
    World world;
    Node& hookNode = world.sceneRoot().CreateChild("hook");
    Hook& hook = hookNode.AddComponent<Hook>();
    Node& holder = world.sceneRoot().CreateChild("holder");
    Node& victim = holder.CreateChild("v");
    victim.AddComponent<Recorder>(log, "v");
    Node& spare = world.sceneRoot().CreateChild("spare");
    // Disabled, so that its own frame hooks do not mix into the log being compared.
    spare.AddComponent<Recorder>(log, "spare").setEnabled(false);  // lends its log
    // Moves the hook behind the victim's holder, so that the victim is updated before the change
    // is made.
    if (c.victimFirst) hookNode.SetAsLastSibling();
    std::unique_ptr<Node> held;
    world.Step(kFrame);  // everything started
    c.prepare(victim, spare, held);
    log.clear();
    bool once = true;
    hook.onUpdate = [&] {
      // The hook runs in every frame, but the change must happen once, or the second frame would
      // repeat it.
      if (std::exchange(once, false)) c.change(victim, spare, held);
    };
    world.Step(kFrame);
    std::vector<std::string> frame;
    for (auto& line : std::exchange(log, {}))
      if (!line.ends_with(":fixed")) frame.push_back(line);
    EXPECT_EQ(frame, c.thisFrame);
    world.Step(kFrame);
    frame.clear();
    for (auto& line : std::exchange(log, {}))
      if (!line.ends_with(":fixed")) frame.push_back(line);
    EXPECT_EQ(frame, c.nextFrame);
    held.reset();
  }
}

// Hooks a component leaves to the base are called once, then left out; overridden ones go on.
TEST(MidFrameChangeTest, HooksLeftToTheBaseAreLearntFromTheirFirstCall) {
  struct UpdateOnly : Component {
    int updates = 0;
    void OnUpdate() override { ++updates; }
  };
  // Overrides nothing itself, yet must still be updated: what counts is whether the call ends in
  // the base's version, not which class declares the override.
  struct Derived : UpdateOnly {};
  std::vector<std::string> log;  // outlives the World, whose teardown still writes to it
  World world;
  auto& plain = world.sceneRoot().CreateChild("plain").AddComponent<UpdateOnly>();
  auto& derived = world.sceneRoot().CreateChild("derived").AddComponent<Derived>();
  auto& recorder = world.sceneRoot().CreateChild("all").AddComponent<Recorder>(log, "r");
  for (int i = 0; i < 10; ++i) world.Step(kFrame);
  for (const UpdateOnly* c : std::vector<const UpdateOnly*>{&plain, &derived}) {
    EXPECT_EQ(c->updates, 10);
    EXPECT_FALSE(c->LeavesAlone(Component::kLeavesUpdate));
    EXPECT_TRUE(c->LeavesAlone(Component::kLeavesLateUpdate));
    EXPECT_TRUE(c->LeavesAlone(Component::kLeavesFixedUpdate));
  }
  EXPECT_FALSE(recorder.LeavesAlone(Component::kLeavesFixedUpdate));
  // Ten frames last about 0.167 s, which holds eight whole steps of 0.02 s.
  EXPECT_EQ(std::count(log.begin(), log.end(), "r:fixed"), 8);  // 10 frames of 1/60 s at 50 Hz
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
  // The last two lines come from the World's destructor at the end of the block.
  EXPECT_THAT(log, ElementsAre("a:created", "a:enabled", "a:disabled", "a:destroyed"));
  EXPECT_FALSE(World::Exists());
}

TEST(WorldTest, OnlyOneWorldAtATime) {
  World world;
  EXPECT_THROW(World second, std::logic_error);
  // The failed constructor must not have replaced or cleared the current World.
  EXPECT_EQ(&World::Current(), &world);
}

TEST(TimeTest, ScaledTimeStopsAtZeroWhileRealTimeRuns) {
  World world;
  world.Step(0.5f);
  Time::setTimeScale(0);
  world.Step(0.5f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
  // Only the first step counted towards game time; the second had scale 0, while the real clock
  // took both.
  EXPECT_DOUBLE_EQ(Time::time(), 0.5);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 1.0);
  EXPECT_EQ(Time::frameCount(), 2u);
  // The scale was set through a static call, so it is put back to 1 for whatever runs next.
  Time::setTimeScale(1);
}

TEST(TimeTest, PhysicsStepsFollowGameTime) {
  std::vector<std::string> log;
  World world;
  world.sceneRoot().CreateChild("a").AddComponent<Recorder>(log, "a");
  world.Step(kFrame);  // start
  log.clear();
  for (int i = 0; i < 60; ++i) world.Step(kFrame);
  // All 61 frames come to about 1.017 s, or 50.8 physics steps. The first frame is too short for
  // one, so the fifty whole steps fall in the counted frames, well clear of a rounding edge.
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:fixed"), 50);
}

}  // namespace
}  // namespace qm
