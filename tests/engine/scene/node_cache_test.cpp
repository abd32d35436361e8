// A node keeps whether it is active and where it stands on the canvas until something changes
// them; these tests change a small tree in every way a node offers and compare each node with
// an answer worked out afresh from the tree.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace qm {
namespace {

// The answers the caches must give, walked up the tree every time.
bool ActiveWalk(const Node& node) {
  // A single ancestor that is off or waiting to be destroyed is enough to make the node inactive.
  for (const Node* n = &node; n; n = n->parent())
    if (!n->activeSelf() || n->destroyPending()) return false;
  return true;
}

bool InWorldWalk(const Node& node) {
  const Node* top = &node;
  while (top->parent()) top = top->parent();
  // A tree taken out of the World ends in a top node that is neither root. Current() throws
  // without a living World, so this may be called only while one exists.
  return top == &World::Current().sceneRoot() || top == &World::Current().persistentRoot();
}

Affine TransformWalk(const Node& node) {
  const Affine local = Affine::TRS(node.localPosition(), node.localRotation(), node.localScale());
  // The parent's transform goes on the left, so a point passes through the node's own transform
  // first and then through each ancestor's.
  return node.parent() ? TransformWalk(*node.parent()) * local : local;
}

void ExpectSameAsWalked(const Node& node, const std::string& step) {
  SCOPED_TRACE(step + " / node " + node.name());
  EXPECT_EQ(node.activeInHierarchy(), ActiveWalk(node));
  EXPECT_EQ(node.inWorld(), InWorldWalk(node));
  EXPECT_EQ(node.activeInWorld(), ActiveWalk(node) && InWorldWalk(node));
  // The same products in the same order: equal to the last bit.
  const Affine cached = node.localToWorld(), walked = TransformWalk(node);
  EXPECT_EQ(cached.a, walked.a);
  EXPECT_EQ(cached.b, walked.b);
  EXPECT_EQ(cached.c, walked.c);
  EXPECT_EQ(cached.d, walked.d);
  EXPECT_EQ(cached.tx, walked.tx);
  EXPECT_EQ(cached.ty, walked.ty);
}

class NodeCacheTest : public ::testing::Test {
 protected:
  World world;
};

TEST_F(NodeCacheTest, EveryChangeOfATreeShowsAtOnceInItsActivityAndTransforms) {
  // A fixed seed makes every run take the same steps, so a failure named by its step number can be
  // reproduced.
  std::mt19937 random(7);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  auto number = [&](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  std::vector<Node*> nodes{&world.sceneRoot().CreateChild("n0")};
  // Owns the detached trees. No change frees a node, so the raw pointers in nodes stay valid
  // throughout, whether a node is in the World or out of it.
  std::vector<std::unique_ptr<Node>> loose;  // trees taken out of the World
  // Each new node hangs under a random earlier one, which gives a tree of twelve nodes with uneven
  // depth.
  for (int i = 1; i < 12; ++i)
    nodes.push_back(&nodes[pick(nodes.size())]->CreateChild("n" + std::to_string(i)));

  struct Change {
    const char* what;
    std::function<void(Node&)> apply;
  };
  const std::vector<Change> changes = {
      {"move",
       [&](Node& n) {
         n.setLocalPosition({number(-300, 300), number(-300, 300)});
       }},
      {"turn", [&](Node& n) { n.setLocalRotation(number(-180, 180)); }},
      {"scale",
       [&](Node& n) {
         // Scales start at 0.2, clear of zero, where a transform has no inverse and a world
         // position could not be turned back into a local one.
         n.setLocalScale({number(0.2f, 3), number(0.2f, 3)});
       }},
      {"place in world",
       [&](Node& n) {
         n.setWorldPosition({number(0, 1280), number(0, 720)});
       }},
      {"turn in world", [&](Node& n) { n.setWorldRotation(number(-90, 90)); }},
      {"switch", [&](Node& n) { n.SetActive(!n.activeSelf()); }},
      {"reparent keeping the screen place",
       [&](Node& n) {
         Node& to = *nodes[pick(nodes.size())];
         // The target may be neither the node itself nor one below it, which would close a loop. A
         // node without a parent is owned by the loose list, so it is left alone.
         if (&to != &n && !to.IsDescendantOf(n) && n.parent()) n.SetParent(to, true);
       }},
      {"reparent",
       [&](Node& n) {
         Node& to = *nodes[pick(nodes.size())];
         if (&to != &n && !to.IsDescendantOf(n) && n.parent()) n.SetParent(to);
       }},
      {"to the persistent root",
       [&](Node& n) {
         if (n.parent()) n.SetParent(world.persistentRoot());
       }},
      {"take out of the World",
       [&](Node& n) {
         if (n.parent()) loose.push_back(n.DetachFromParent());
       }},
      {"put back",
       [&](Node&) {
         if (loose.empty()) return;
         Node& to = *nodes[pick(nodes.size())];
         // A loose tree cannot be hung under one of its own nodes. The target may still belong to
         // another loose tree, so detached trees can grow too.
         if (&to == loose.back().get() || to.IsDescendantOf(*loose.back())) return;
         to.AddChild(std::move(loose.back()));
         loose.pop_back();
       }},
      {"sibling order", [&](Node& n) { n.SetSiblingIndex(static_cast<int>(pick(4))); }},
  };
  for (int step = 0; step < 3000; ++step) {
    const Change& change = changes[pick(changes.size())];
    Node& target = *nodes[pick(nodes.size())];
    // Read everything first, so the caches are full when the change comes.
    for (const Node* node : nodes) node->localToWorld(), node->activeInWorld();
    change.apply(target);
    // Every node is compared, not just the changed one, because a change also affects the nodes
    // below it.
    for (const Node* node : nodes)
      ExpectSameAsWalked(*node, std::to_string(step) + " " + change.what + " " + target.name());
    // Stops at the first wrong step, since later steps would mostly repeat the same mismatch.
    if (HasFailure()) return;
  }
}

TEST_F(NodeCacheTest, DestroyingSwitchesTheSubtreeOffAtOnce) {
  Node& parent = world.sceneRoot().CreateChild("parent");
  Node& child = parent.CreateChild("child");
  EXPECT_TRUE(child.activeInWorld());
  parent.Destroy();
  EXPECT_FALSE(parent.activeInWorld());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.inWorld());  // until the end of the frame
  world.Step(1.f / 60);
  // Both nodes were freed by the step, so only the root may be asked from here on.
  EXPECT_EQ(world.sceneRoot().childCount(), 0u);
}

TEST_F(NodeCacheTest, NodesOfASceneBeingReplacedAreOffWhenTheyHearOfIt) {
  struct Asker : Component {
    bool activeWhenDisabled = true;
    // Asks from inside the hook, which is when an answer kept from before the load would show up
    // as true. The flag starts as true, so a hook that was not called fails the test as well.
    void OnDisabled() override { activeWhenDisabled = node().activeInHierarchy(); }
  };
  World::RegisterScene("Empty", [](Node&) {});
  Node& top = world.sceneRoot().CreateChild("top");
  Asker& asker = top.CreateChild("inner").AddComponent<Asker>();
  bool heard = true;
  struct Report : Component {
    bool* heard = nullptr;
    const Asker* asker = nullptr;
    // Parents hear destroyed before their children, so a Report on the top node can still read the
    // Asker below it. The answer is copied out because both components are gone after the step.
    void OnDestroyed() override { *heard = asker->activeWhenDisabled; }
  };
  Report& report = top.AddComponent<Report>();
  report.heard = &heard;
  report.asker = &asker;
  // Besides checking, this call fills the cache with true, the value that the scene load has to
  // invalidate.
  EXPECT_TRUE(asker.node().activeInHierarchy());  // known before the load begins
  world.LoadScene("Empty");
  world.Step(1.f / 60);
  EXPECT_FALSE(heard);
}

}  // namespace
}  // namespace qm
