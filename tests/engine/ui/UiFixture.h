/*
 * Gives the UI tests a headless World that can be pressed and dragged, with helpers that build
 * nodes at known places. A test adds boxes or buttons, sends presses through the backend in canvas
 * coordinates, and reads the result from the list of clicks or from a pointer log.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace qm::testing {

// Logs every pointer event it receives as "<tag>:<event>".
class PointerLog : public Component, public PointerHandler {
 public:
  // With drags set to false the component declines drags, so a test can see them go to an ancestor
  // instead.
  PointerLog(std::vector<std::string>& log, std::string tag, bool drags = true)
      : log_(log), tag_(std::move(tag)), drags_(drags) {}
  void OnPointerDown(PointerEvent&) override { Note("down"); }
  void OnPointerUp(PointerEvent&) override { Note("up"); }
  void OnPointerClick(PointerEvent&) override { Note("click"); }
  void OnBeginDrag(PointerEvent&) override { Note("begin"); }
  void OnDrag(PointerEvent&) override { Note("drag"); }
  void OnEndDrag(PointerEvent&) override { Note("end"); }
  bool HandlesDrag() const override { return drags_; }

 private:
  void Note(const char* event) { log_.push_back(tag_ + ":" + event); }
  // Held by reference and filled in the order events arrive. The vector must exist whenever an
  // event can still reach the component, and several components may share it to record their
  // common order.
  std::vector<std::string>& log_;
  std::string tag_;
  bool drags_;
};

// A World with an event system in its scene, driven headless. Node positions are relative to
// the canvas centre (640, 360).
class UiTest : public ::testing::Test {
 protected:
  static constexpr Vec2 kCentre{640, 360};

  UiTest() : input(world.sceneRoot().CreateChild("EventSystem")) {
    input.AddComponent<EventSystem>();
  }

  // Without a parent the box goes under the scene root; with one, its position is relative to that
  // parent. The Image gives presses something to hit.
  Node& Box(const std::string& name, Vec2 at, Vec2 size, Node* parent = nullptr) {
    Node& node = (parent ? *parent : world.sceneRoot()).CreateChild(name);
    node.setLocalPosition(at);
    node.setSize(size);
    node.AddComponent<Image>();
    return node;
  }

  // A button that writes its command into `clicks`.
  Button& AddButton(const std::string& command, Vec2 at, Vec2 size = {120, 60},
                    Node* parent = nullptr) {
    // The command is also the node's name, so tests can recognise a button by either.
    Node& node = Box(command, at, size, parent);
    Button& button = node.AddComponent<Button>(command);
    button.AddListener([this](const std::string& c) { clicks.push_back(c); });
    return button;
  }

  // Turns a position relative to the centre into canvas coordinates: (20, 0) becomes (660, 360).
  static Vec2 Canvas(Vec2 local) { return kCentre + local; }

  // The members below are built from the world, in the order they are declared, so it has to come
  // first.
  World world;
  HeadlessBackend backend{world};
  Node& input;
  std::vector<std::string> clicks;
};

}  // namespace qm::testing
