#pragma once

#include <iosfwd>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Geometry.h"

namespace qm {

class Node;

// What the driver needs from the running app: a frame clock, the pointer and the lifecycle.
class DriverHost {
 public:
  virtual ~DriverHost() = default;
  virtual void StepFrame() = 0;  // one 1/60 s frame of game and real time
  // At least one and at most `most` frames; a host may pass over frames in which nothing would
  // change, so that the world after them is as after running each. Returns the frames advanced.
  virtual long Advance(long most) {
    StepFrame();
    return most > 0 ? 1 : 0;
  }
  virtual double gameTime() const = 0;
  // Pointer at canvas points; each returns the node whose handler took the event, or null.
  virtual Node* PointerDown(Vec2 at) = 0;
  virtual Node* PointerMove(Vec2 at) = 0;
  virtual Node* PointerUp(Vec2 at) = 0;
  virtual bool Screenshot(const std::string& file, std::string& error) = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual void Quit() = 0;     // the app quits; the driver then ends
  virtual void Restart() = 0;  // quit and start again on the same data folder
  // Called before each answer goes out: whatever the app has handed to be stored is on disk by
  // then, so a script that kills the process after an answer knows what survives.
  virtual void Settle() {}
};

// Reads one JSON command per line and answers each with one JSON line.
class Driver {
 public:
  // Arrays and objects inside one another that a command line may hold; deeper is refused.
  static constexpr int kMostNesting = 32;

  explicit Driver(DriverHost& host) : host_(host) {}
  // Runs until end of input or "quit".
  void Run(std::istream& in, std::ostream& out);
  // One command line in, one answer out.
  nlohmann::json Execute(const std::string& line);
  // Execute, then what Run does around it: the host settles and a screen's request to quit is
  // carried out. The answer as the line Run writes, without its newline.
  std::string Answer(const std::string& line);
  bool quitRequested() const { return quit_; }

 private:
  nlohmann::json Dispatch(const std::string& op, const nlohmann::json& cmd);
  nlohmann::json Wait(const nlohmann::json& cmd);
  nlohmann::json State(const nlohmann::json& cmd);
  nlohmann::json Until(const nlohmann::json& cmd);
  nlohmann::json Press(const nlohmann::json& cmd);
  nlohmann::json Drag(const nlohmann::json& cmd);
  nlohmann::json TypeText(const nlohmann::json& cmd);
  nlohmann::json SetValue(const nlohmann::json& cmd);
  nlohmann::json Find(const nlohmann::json& cmd);
  nlohmann::json Call(const nlohmann::json& cmd);
  nlohmann::json Screenshot(const nlohmann::json& cmd);
  nlohmann::json Key(const nlohmann::json& cmd);
  nlohmann::json Drop(const nlohmann::json& cmd);
  nlohmann::json KeyboardText(const nlohmann::json& cmd);
  nlohmann::json CloseWindow();
  nlohmann::json SetClock(const nlohmann::json& cmd);
  void StepSeconds(double seconds);

  DriverHost& host_;
  bool quit_ = false;
};

// Address resolution shared by the driver ops: "name", "path", "command" or "card".
Node* ResolveAddress(const nlohmann::json& cmd, std::string& error);
// The live object tree (names, active flags, texts) from the top-level roots.
nlohmann::json DescribeTree();
nlohmann::json DescribeNode(const Node& node);
// A value of the game state by dotted path ("GS.session"); null when absent. Builds at most the
// section the path starts with (see StateRegistry::Value).
nlohmann::json StateValue(const std::string& dottedPath);

}  // namespace qm
