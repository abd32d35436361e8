#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Geometry.h"

namespace qm {

class Node;
class RenderContext;
class World;

// Runs the World without a display on a virtual clock of exactly 1/60 s a frame. Frames can
// still be drawn in software and saved as PNG; the pointer is injected at canvas points.
class HeadlessBackend {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  explicit HeadlessBackend(World& world);
  ~HeadlessBackend();

  // Advances the virtual clock by `frames` frames.
  void Step(int frames = 1);
  // Off by default. When on, quiet frames are passed over instead of run
  // (World::SkipQuietFrames): a run that mostly waits on timers and motions goes as fast as its
  // busy frames allow, and its clock, timers and seeded decisions come out as frame by frame.
  void setSkipIdle(bool skip) { skipIdle_ = skip; }
  bool skipIdle() const { return skipIdle_; }
  // Advances at least one and at most `most` frames (none for 0): the quiet ones among the
  // first most - 1 are passed over when skipping idle, then one frame runs. A caller that looks
  // at the world between calls sees it as after the same frame run frame by frame. Returns the
  // frames advanced.
  uint64_t Advance(uint64_t most);
  uint64_t frames() const { return frames_; }
  // Of those, the frames that ran.
  uint64_t framesRun() const { return framesRun_; }
  double seconds() const { return frames_ * kFrameSeconds; }

  // Raw pointer input; each returns the node whose handler took the event, or null.
  Node* PointerDown(Vec2 at);
  Node* PointerMove(Vec2 at);
  Node* PointerUp(Vec2 at);
  // Down, a frame, up, a frame: what a tap is. Returns the node that took the release (or the
  // press), or null when nothing did.
  Node* PressAt(Vec2 at);
  // Down at `from`, `steps` moves (a frame each) ending at `to`, up. Returns the node that took
  // the press, or null.
  Node* DragFrom(Vec2 from, Vec2 to, int steps = 10);
  // The canvas point at the centre of a node's rectangle, where a finger would touch it.
  static Vec2 CentreOf(const Node& node);

  // Draws the current frame in software and writes a 1280 x 720 PNG.
  bool RenderFrame(const std::string& file, std::string& error);
  // The software renderer, created on first use; null if it cannot be made.
  RenderContext* renderer(std::string& error);

 private:
  World& world_;
  uint64_t frames_ = 0;
  uint64_t framesRun_ = 0;
  bool skipIdle_ = false;
  std::unique_ptr<RenderContext> renderer_;
};

}  // namespace qm
