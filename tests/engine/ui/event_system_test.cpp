/*
 * Sends presses, drags and releases through the headless backend and checks which node receives
 * them, in what order, and whether a click results. The first tests switch the event system off,
 * remove it or let a handler throw; the next ones settle which of several overlapping nodes is
 * hit. The rest follow whole gestures, including ones cut short by locked input or a destroyed
 * node. Destroyed nodes are followed by a backend step before the next press, so that the removal
 * has taken effect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "UiFixture.h"
#include "engine/scene/Guarded.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/ScrollView.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PointerLog;

class EventSystemTest : public testing::UiTest {};

// Touches can be blocked in two ways, by an inactive node or by a disabled component. PressAt
// returns the node it pressed, or null when nothing took the press.
TEST_F(EventSystemTest, SwitchedOffEventSystemBlocksEveryTouch) {
  AddButton("play", {0, 0});
  input.SetActive(false);
  EXPECT_EQ(backend.PressAt(Canvas({0, 0})), nullptr);
  EXPECT_THAT(clicks, IsEmpty());

  // Enabling input also switches the event system's node back on, although SetActive had turned it
  // off directly.
  EventSystem::SetInputEnabled(true);
  EXPECT_TRUE(input.activeSelf());
  EXPECT_NE(backend.PressAt(Canvas({0, 0})), nullptr);
  EXPECT_THAT(clicks, ElementsAre("play"));

  input.GetComponent<EventSystem>()->setEnabled(false);
  backend.PressAt(Canvas({0, 0}));
  EXPECT_THAT(clicks, ElementsAre("play"));
}

// Takes a press and throws from it, as a faulty screen would.
class ThrowsOnPress : public Component, public PointerHandler {
 public:
  // Derives from both bases, as the component must sit on a node and also receive pointer events.
  void OnPointerDown(PointerEvent&) override { throw std::runtime_error("bad press"); }
};

// The throwing component shares its node with the button. Its exception goes to the error handler,
// and both the press and the release still reach the button.
TEST_F(EventSystemTest, AThrowingHandlerIsReportedAndTheGestureGoesOn) {
  Button& button = AddButton("play", {0, 0});
  button.node().AddComponent<ThrowsOnPress>();
  std::vector<std::string> reports;
  // The new handler writes to a local vector, so the previous one must be put back before the test
  // ends.
  CallbackErrorHandler previous = SetCallbackErrorHandler(
      [&](const CallbackError& e) { reports.push_back(e.what + " on " + e.owner); });
  EXPECT_NO_THROW(backend.PressAt(Canvas({0, 0})));
  SetCallbackErrorHandler(previous);
  // The owner in the report is the node's name, which AddButton took from the command.
  EXPECT_THAT(reports, ElementsAre("pointer handler on play"));
  EXPECT_THAT(clicks, ElementsAre("play"));  // the button on the same node still clicked
}

TEST_F(EventSystemTest, WithoutAnEventSystemNothingIsTouched) {
  AddButton("play", {0, 0});
  // From here on the fixture's input reference must not be used, because its node is gone after
  // the step.
  input.Destroy();
  backend.Step();
  EXPECT_EQ(EventSystem::Current(), nullptr);
  EXPECT_EQ(backend.PressAt(Canvas({0, 0})), nullptr);
  EXPECT_THAT(clicks, IsEmpty());
}

TEST_F(EventSystemTest, TopmostHitWins) {
  AddButton("under", {0, 0});
  AddButton("over", {40, 0});  // later sibling: drawn and hit first where they overlap
  // The kept button is created before the scene button at the same place, so if creation order
  // decided, the scene button would win.
  Node& kept = world.persistentRoot().CreateChild("Kept");
  AddButton("kept", {-200, 0}, {120, 60}, &kept);
  AddButton("scene", {-200, 0});  // the scene is below everything kept across loads

  // "under" covers x from -60 to 60 and "over" from -20 to 100, so 20 lies in both and -40 in the
  // first alone.
  backend.PressAt(Canvas({20, 0}));   // both buttons cover this point
  backend.PressAt(Canvas({-40, 0}));  // only the lower one does
  backend.PressAt(Canvas({-200, 0}));
  EXPECT_THAT(clicks, ElementsAre("over", "under", "kept"));
}

TEST_F(EventSystemTest, CoversThatDoNotTakeThePointer) {
  struct Case {
    const char* what;
    bool coverIsRaycastTarget;
    bool expectClick;
  };
  for (const Case& c : {Case{"raycast image swallows", true, false},
                        Case{"decoration lets through", false, true}}) {
    SCOPED_TRACE(c.what);
    Button& button = AddButton("behind", {0, 0});
    // Added after the button and larger than it, so the cover lies on top of every point of the
    // button.
    Node& cover = Box("cover", {0, 0}, {300, 300});
    cover.GetComponent<Image>()->raycastTarget = c.coverIsRaycastTarget;
    clicks.clear();
    backend.PressAt(Canvas({0, 0}));
    EXPECT_EQ(!clicks.empty(), c.expectClick);
    // Both nodes are removed before the next case, which would otherwise be pressed through
    // leftovers.
    cover.Destroy();
    button.node().Destroy();
    backend.Step();
  }
}

TEST_F(EventSystemTest, NonInteractableButtonIgnoresPresses) {
  Button& button = AddButton("deal", {0, 0});
  button.setInteractable(false);
  // The press finds nothing, and the button shows its disabled tint without shrinking as a pressed
  // one would.
  EXPECT_EQ(backend.PressAt(Canvas({0, 0})), nullptr);
  EXPECT_THAT(clicks, IsEmpty());
  EXPECT_EQ(button.node().GetComponent<Image>()->stateTint, button.disabledTint);
  EXPECT_EQ(button.node().localScale(), (Vec2{1, 1}));

  button.setInteractable(true);
  EXPECT_EQ(backend.PressAt(Canvas({0, 0})), &button.node());
  EXPECT_THAT(clicks, ElementsAre("deal"));
}

// The look is checked between press and release: smaller and tinted while held, then fully
// restored.
TEST_F(EventSystemTest, ButtonShowsItsPressUntilReleased) {
  Button& button = AddButton("deal", {0, 0});
  Node& node = button.node();
  backend.PointerDown(Canvas({0, 0}));
  EXPECT_LT(node.localScale().x, 1.f);
  EXPECT_EQ(node.GetComponent<Image>()->stateTint, button.pressedTint);
  backend.PointerUp(Canvas({0, 0}));
  EXPECT_EQ(node.localScale(), (Vec2{1, 1}));
  EXPECT_EQ(node.GetComponent<Image>()->stateTint, Color::White());
}

TEST_F(EventSystemTest, DragEventsArriveInOrderAndADragDoesNotClick) {
  std::vector<std::string> log;
  Node& card = Box("card", {0, 0}, {98, 130});
  card.AddComponent<PointerLog>(log, "card");

  // Released over the card, where a press and release would make a click.
  backend.DragFrom(Canvas({0, 0}), Canvas({40, 0}), 4);
  // Four moves give four drag events, with one begin ahead of them. The end comes before the up,
  // and no click follows.
  EXPECT_THAT(log, ElementsAre("card:down", "card:begin", "card:drag", "card:drag", "card:drag",
                               "card:drag", "card:end", "card:up"));

  log.clear();
  // This moves about 3.6 units, which is too little to start a drag, so the release still counts
  // as a click.
  backend.DragFrom(Canvas({0, 0}), Canvas({3, 2}), 2);  // a shaky tap stays a tap
  EXPECT_THAT(log, ElementsAre("card:down", "card:up", "card:click"));
}

TEST_F(EventSystemTest, DragsBubbleToTheNearestAncestorThatTakesThem) {
  std::vector<std::string> log;
  Node& list = Box("list", {0, 0}, {400, 400});
  list.AddComponent<PointerLog>(log, "list");
  Node& row = Box("row", {0, 0}, {300, 60}, &list);
  // The row takes presses but declines drags, so the drag goes to the list, its parent. The row
  // keeps its own down and up, and the list hears neither.
  row.AddComponent<PointerLog>(log, "row", /*drags=*/false);

  backend.DragFrom(Canvas({0, 0}), Canvas({0, 50}), 2);
  EXPECT_THAT(
      log, ElementsAre("row:down", "list:begin", "list:drag", "list:drag", "list:end", "row:up"));
}

TEST_F(EventSystemTest, LockingInputMidGestureReleasesThePressWithoutClickOrDrop) {
  std::vector<std::string> log;
  Node& card = Box("card", {0, 0}, {98, 130});
  card.AddComponent<PointerLog>(log, "card");
  Button& button = AddButton("deal", {300, 0});

  backend.PointerDown(Canvas({0, 0}));
  backend.PointerMove(Canvas({40, 0}));
  // The card is told of a release so that it doesn't stay pressed, but it gets no end event, which
  // would look like a drop.
  EventSystem::SetInputEnabled(false);
  backend.PointerUp(Canvas({40, 0}));
  EXPECT_THAT(log, ElementsAre("card:down", "card:begin", "card:drag", "card:up"));

  EventSystem::SetInputEnabled(true);
  backend.PointerDown(Canvas({300, 0}));
  EventSystem::SetInputEnabled(false);
  // Checked before any release is sent, so it is the lock itself that lets go of the button.
  EXPECT_EQ(button.node().localScale(), (Vec2{1, 1}));  // its pressed look is gone
  EventSystem::SetInputEnabled(true);
  // Input is back on and the pointer is still over the button, yet the press was forgotten at the
  // lock, so this release clicks nothing.
  backend.PointerUp(Canvas({300, 0}));
  EXPECT_THAT(clicks, IsEmpty());
}

// Neither button may click: the left one was pressed but not released on, and the right one saw no
// press.
TEST_F(EventSystemTest, ReleaseAwayFromThePressedNodeDoesNotClick) {
  AddButton("left", {-200, 0});
  AddButton("right", {200, 0});
  backend.PointerDown(Canvas({-200, 0}));
  backend.PointerUp(Canvas({200, 0}));
  EXPECT_THAT(clicks, IsEmpty());
}

TEST_F(EventSystemTest, NodeDestroyedMidPressGetsNothingMore) {
  std::vector<std::string> log;
  Node& card = Box("card", {0, 0}, {98, 130});
  card.AddComponent<PointerLog>(log, "card");
  backend.PointerDown(Canvas({0, 0}));
  card.Destroy();
  backend.Step();
  // The press pointed at a node that is now freed, so the release must find nobody and the log
  // must not grow.
  EXPECT_EQ(backend.PointerUp(Canvas({0, 0})), nullptr);
  EXPECT_THAT(log, ElementsAre("card:down"));
}

// A child's place adds up from its parents: the content sits at 200, so "inside" is at 200 - 250 =
// -50. "outside" is at 200 + 150 = 350, beyond the viewport's bottom at 100.
TEST_F(EventSystemTest, ScrollViewClipsHitsToItsViewport) {
  Node& view = Box("view", {0, 0}, {300, 200});
  view.AddComponent<ScrollView>();
  Node& content = view.CreateChild("Content");
  content.setSize({300, 600});
  content.setLocalPosition({0, 200});  // top edge at the viewport's top
  AddButton("inside", {0, -250}, {200, 60}, &content);
  AddButton("outside", {0, 150}, {200, 60}, &content);  // below the viewport's bottom edge

  backend.PressAt(Canvas({0, -50}));  // the "inside" row
  backend.PressAt(Canvas({0, 350}));  // where "outside" lies, clipped away
  EXPECT_THAT(clicks, ElementsAre("inside"));
}

// The two flags act differently: without interactable the popup still stops the press and nobody
// clicks, while without blocksRaycasts the press passes through to the button behind.
TEST_F(EventSystemTest, OpacityGroupDecidesWhetherItsSubtreeTakesThePointer) {
  struct Case {
    const char* what;
    bool interactable, blocksRaycasts;
    std::vector<std::string> expected;
  };
  for (const Case& c :
       {Case{"usable", true, true, {"front"}}, Case{"not interactable: swallowed", false, true, {}},
        Case{"no raycasts: falls through", true, false, {"back"}}}) {
    SCOPED_TRACE(c.what);
    clicks.clear();
    Button& back = AddButton("back", {0, 0});
    Node& popup = world.sceneRoot().CreateChild("popup");
    popup.setSize({400, 400});
    auto& group = popup.AddComponent<OpacityGroup>();
    group.interactable = c.interactable;
    group.blocksRaycasts = c.blocksRaycasts;
    // At the same place as the back button but inside the group, so the list of clicks tells which
    // of the two was reached.
    AddButton("front", {0, 0}, {120, 60}, &popup);
    backend.PressAt(Canvas({0, 0}));
    EXPECT_EQ(clicks, c.expected);
    popup.Destroy();
    back.node().Destroy();
    backend.Step();
  }
}

// The second press follows at once and counts as 2; after a pause of sixty frames the count starts
// again at 1.
TEST_F(EventSystemTest, DoubleClicksAreCounted) {
  struct Counter : Component, PointerHandler {
    std::vector<int> counts;
    void OnPointerClick(PointerEvent& e) override { counts.push_back(e.clickCount); }
  };
  Node& card = Box("card", {0, 0}, {98, 130});
  auto& counter = card.AddComponent<Counter>();
  backend.PressAt(Canvas({0, 0}));
  backend.PressAt(Canvas({0, 0}));
  backend.Step(60);
  backend.PressAt(Canvas({0, 0}));
  EXPECT_THAT(counter.counts, ElementsAre(1, 2, 1));
}

}  // namespace
}  // namespace qm
