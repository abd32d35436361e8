/*
 * Checks the scene tree that a World owns: the order of children, lookup by path, by name and by
 * component, and how local placement combines into world placement. Tests hang named nodes under
 * the scene root, move or switch them, and read the tree back at once, without stepping a frame.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"

namespace qm {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class NodeTest : public ::testing::Test {
 protected:
  Node& Child(Node& parent, const std::string& name) { return parent.CreateChild(name); }
  World world;
  // Bound to the world above it, so the world must stay declared first: members are initialised in
  // declaration order.
  Node& root = world.sceneRoot();
};

TEST_F(NodeTest, SiblingOrderMovesOneNodeAndKeepsTheOthersInOrder) {
  for (const char* name : {"a", "b", "c", "d"}) Child(root, name);
  auto names = [&] {
    std::string out;
    for (const auto& c : root.children()) out += c->name();
    return out;
  };
  // The index is the place the node ends up in: taking a out leaves bcd, and slot 2 of that gives
  // bcad.
  root.child(0)->SetSiblingIndex(2);
  EXPECT_EQ(names(), "bcad");
  root.child(3)->SetSiblingIndex(0);
  EXPECT_EQ(names(), "dbca");
  root.child(1)->SetAsLastSibling();
  EXPECT_EQ(names(), "dcab");
  root.child(2)->SetAsFirstSibling();
  EXPECT_EQ(names(), "adcb");
  EXPECT_EQ(root.child(1)->GetSiblingIndex(), 1);
  // An index past the end means the last place and is no error.
  root.child(0)->SetSiblingIndex(99);
  EXPECT_EQ(names(), "dcba");
}

TEST_F(NodeTest, FindWalksAPathAndFindDeepPrefersActiveNodes) {
  Node& panel = Child(root, "Panel");
  Node& button = Child(Child(panel, "Row"), "Button");
  Node& hidden = Child(panel, "Label");
  hidden.SetActive(false);
  Node& shown = Child(Child(panel, "Other"), "Label");
  EXPECT_EQ(root.Find("Panel/Row/Button"), &button);
  EXPECT_EQ(root.Find("Panel/Nope"), nullptr);
  // The inactive Label comes earlier and sits higher in the tree, yet the active one wins. With
  // both off, as below, the search falls back to an inactive match.
  EXPECT_EQ(root.FindDeep("Label"), &shown);
  shown.SetActive(false);
  EXPECT_EQ(root.FindDeep("Label"), &hidden);
  EXPECT_TRUE(button.IsDescendantOf(panel));
  EXPECT_FALSE(panel.IsDescendantOf(button));
}

TEST_F(NodeTest, WorldTransformComposesParentsAroundTheCanvasCentre) {
  Node& parent = Child(root, "p");
  parent.setLocalPosition({100, 0});
  parent.setLocalRotation(90);
  parent.setLocalScale(2);
  Node& child = Child(parent, "c");
  child.setLocalPosition({10, 0});
  // The roots sit at the canvas centre; 90 degrees turns +x to +y (clockwise, y down).
  ExpectNear(parent.worldPosition(), {740, 360});
  // Scale, then rotation, then offset: (10, 0) doubles to (20, 0), turns to (0, 20) and lands at
  // (740, 380).
  ExpectNear(child.worldPosition(), {740, 380});
  EXPECT_FLOAT_EQ(child.worldRotation(), 90);
  child.setWorldPosition({700, 360});
  ExpectNear(child.localPosition(), {0, 20});
  child.setSize({10, 4});
  EXPECT_TRUE(child.ContainsWorldPoint({700 + 3, 360}));  // local height 4 is 8 on screen
  EXPECT_FALSE(child.ContainsWorldPoint({700 + 5, 360}));
}

TEST_F(NodeTest, ReparentingCanKeepTheWorldPlacement) {
  Node& from = Child(root, "from");
  from.setLocalPosition({50, 50});
  Node& to = Child(root, "to");
  to.setLocalPosition({-30, 10});
  to.setLocalRotation(30);
  to.setLocalScale(0.5f);
  Node& moving = Child(from, "m");
  moving.setLocalPosition({5, 5});
  Vec2 where = moving.worldPosition();
  // Keeping the world placement under a parent turned by 30 and scaled by 0.5 takes a local
  // rotation of -30 and a local scale of 2.
  moving.SetParent(to, true);
  EXPECT_EQ(moving.parent(), &to);
  ExpectNear(moving.worldPosition(), where);
  EXPECT_NEAR(moving.worldRotation(), 0, 1e-4f);
  ExpectNear(moving.worldScale(), {1, 1});
  Vec2 local = moving.localPosition();
  moving.SetParent(from);
  ExpectNear(moving.localPosition(), local);  // without keepWorld the local values stay
  // By now moving is a child of from again, so this would close a loop in the tree.
  EXPECT_THROW(from.SetParent(moving), std::invalid_argument);
}

TEST_F(NodeTest, ComponentLookupsSearchUpAndDown) {
  struct Marker : Component {};
  Node& top = Child(root, "top");
  Node& mid = Child(top, "mid");
  Node& leaf = Child(mid, "leaf");
  Marker& marker = mid.AddComponent<Marker>();
  EXPECT_EQ(top.GetComponent<Marker>(), nullptr);
  EXPECT_EQ(top.GetComponentInChildren<Marker>(), &marker);
  EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &marker);
  EXPECT_EQ(&marker.node(), &mid);
}

}  // namespace
}  // namespace qm
