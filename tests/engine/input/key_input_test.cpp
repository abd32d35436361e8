/*
 * Builds small node trees whose components log each key or dropped file they are offered, then
 * feeds input and checks the log and the returned node. Together the two show the order of the
 * offers, who is passed over, and where an offer stops: at the first handler that takes it, or at
 * one that throws. FeedKey goes to the handlers, while FeedKeyPress lets a focused text field have
 * the key first.
 */
#include "engine/input/KeyInput.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/backend/PointerFeed.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/InputField.h"

namespace qm {
namespace {

// Takes Escape (or declines it) and files, noting each offer as "<tag>:<event>".
class KeyLog : public Component, public KeyHandler {
 public:
  KeyLog(std::vector<std::string>& log, std::string tag, bool takes = true)
      : log_(log), tag_(std::move(tag)), takes_(takes) {}
  bool OnKey(const std::string& key) override {
    // Logged before the answer is decided, so offers that are declined show up as well.
    log_.push_back(tag_ + ":" + key);
    return takes_ && key == keys::kEscape;
  }
  bool OnFileDropped(const std::string& path) override {
    log_.push_back(tag_ + ":" + path);
    return takes_;
  }

 private:
  std::vector<std::string>& log_;
  std::string tag_;
  bool takes_;
};

class KeyInputTest : public ::testing::Test {
 protected:
  // The tag names both the node and its log entries. With takes false the handler declines
  // everything, so the offer moves on.
  Node& Add(Node& parent, const std::string& tag, bool takes = true) {
    Node& node = parent.CreateChild(tag);
    node.AddComponent<KeyLog>(log_, tag, takes);
    return node;
  }
  World world_;
  std::vector<std::string> log_;
};

TEST_F(KeyInputTest, TheTopmostHandlerTakesTheKeyFirst) {
  Node& screen = Add(world_.sceneRoot(), "screen");
  Node& popup = Add(screen, "popup");
  Add(world_.persistentRoot(), "overlay", false);  // kept objects are drawn over the scene
  // The overlay is asked first and declines; popup, a child of screen, is asked before its parent
  // and takes the key, so screen never appears in the log.
  EXPECT_EQ(FeedKey(keys::kEscape), &popup);
  EXPECT_EQ(log_, (std::vector<std::string>{"overlay:Escape", "popup:Escape"}));
}

TEST_F(KeyInputTest, SwitchedOffDisabledAndDyingHandlersAreSkipped) {
  Node& screen = Add(world_.sceneRoot(), "screen");
  Node& hidden = Add(screen, "hidden");
  hidden.SetActive(false);
  Node& disabled = Add(screen, "disabled");
  disabled.GetComponent<KeyLog>()->setEnabled(false);
  Node& dying = Add(screen, "dying");
  // The node must stop receiving keys as soon as Destroy is called, with no frame run in between.
  dying.Destroy();
  EXPECT_EQ(FeedKey(keys::kEscape), &screen);
  EXPECT_EQ(log_, (std::vector<std::string>{"screen:Escape"}));
}

TEST_F(KeyInputTest, NobodyTakingItAnswersNull) {
  Add(world_.sceneRoot(), "declines", false);
  EXPECT_EQ(FeedKey("Tab"), nullptr);
  EXPECT_EQ(FeedFileDrop("/tmp/a.png"), nullptr);
  EXPECT_EQ(log_, (std::vector<std::string>{"declines:Tab", "declines:/tmp/a.png"}));
  for (const char* known : {keys::kEscape, "Tab", "Shift+Tab", "Backspace", "Ctrl+A", "Q"})
    EXPECT_TRUE(IsKnownKey(known)) << known;
  // After a modifier comes exactly one capital letter or a known name, and case matters, so
  // "Ctrl+a" and a bare "q" are refused.
  for (const char* unknown : {"F5", "Ctrl+", "Ctrl+AB", "Ctrl+a", "q", ""})
    EXPECT_FALSE(IsKnownKey(unknown)) << unknown;
}

TEST_F(KeyInputTest, AHandlerMayCloseTheScreensBelowItWithoutHarm) {
  Node& below = Add(world_.sceneRoot(), "below");
  Node& top = world_.sceneRoot().CreateChild("top");
  struct Closer : Component, KeyHandler {
    Node* victim = nullptr;
    bool OnKey(const std::string&) override {
      victim->Destroy();
      // Declining makes the search carry on towards the node just destroyed, which is the
      // situation under test.
      return false;
    }
  };
  top.AddComponent<Closer>().victim = &below;
  EXPECT_EQ(FeedKey(keys::kEscape), nullptr);
  EXPECT_TRUE(log_.empty());  // the closed screen was not asked
}

TEST_F(KeyInputTest, EscapeEndsATextEditBeforeAnyScreenHearsIt) {
  Node& screen = Add(world_.sceneRoot(), "screen");
  Node& field = screen.CreateChild("field");
  auto& input = field.AddComponent<InputField>();
  input.Focus();
  // The first Escape only takes the focus away and is reported as taken by the field; with no edit
  // left, the second reaches the screen.
  EXPECT_EQ(FeedKeyPress(keys::kEscape), &field);
  EXPECT_FALSE(input.focused());
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(FeedKeyPress(keys::kEscape), &screen);
}

class ThrowsOnKey : public Component, public KeyHandler {
 public:
  bool OnKey(const std::string&) override { throw std::runtime_error("bad key"); }
};

TEST_F(KeyInputTest, AThrowingHandlerIsReportedAndTheKeyGoesNoFurther) {
  Add(world_.sceneRoot(), "below");
  world_.sceneRoot().CreateChild("top").AddComponent<ThrowsOnKey>();
  std::vector<std::string> reports;
  // The handler writes to the local reports, so the previous one is put back before this test
  // ends.
  CallbackErrorHandler previous = SetCallbackErrorHandler(
      [&](const CallbackError& e) { reports.push_back(e.what + " on " + e.owner); });
  Node* taken = nullptr;
  EXPECT_NO_THROW(taken = FeedKey(keys::kEscape));
  SetCallbackErrorHandler(previous);
  // The throwing node is returned as the taker, so a caller sees the key as used up.
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->name(), "top");
  EXPECT_EQ(reports, std::vector<std::string>{"key handler on top"});
  EXPECT_TRUE(log_.empty());  // the handler below was not offered the key
}

}  // namespace
}  // namespace qm
