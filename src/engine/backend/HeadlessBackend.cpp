/*
 * Drives the World by fixed frames and feeds it pointer events as a player's hand would. Time
 * moves only through Advance, which Step repeats until its count is used up; taps and drags call
 * Step between events so the scene can react to each one. Drawing leaves the clock where it is.
 */
#include "engine/backend/HeadlessBackend.h"

#include <algorithm>

#include "engine/backend/PointerFeed.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace qm {

HeadlessBackend::HeadlessBackend(World& world) : world_(world) {}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::Step(int frames) {
  // A negative count runs nothing. Each Advance returns at least 1 while frames are left, so the
  // loop ends.
  uint64_t left = frames > 0 ? static_cast<uint64_t>(frames) : 0;
  while (left > 0) left -= Advance(left);
}

uint64_t HeadlessBackend::Advance(uint64_t most) {
  constexpr float kFrame = static_cast<float>(kFrameSeconds);
  if (most == 0) return 0;
  // One frame is held back from skipping so that the last one really runs. With most = 10 and 4
  // frames skipped, this returns 5 and Step still has 5 to go.
  const uint64_t skipped = skipIdle_ ? world_.SkipQuietFrames(kFrame, most - 1) : 0;
  frames_ += skipped;
  world_.Step(kFrame);
  ++frames_;
  ++framesRun_;
  return skipped + 1;
}

Node* HeadlessBackend::PointerDown(Vec2 at) {
  return FeedPointerDown(at);
}
Node* HeadlessBackend::PointerMove(Vec2 at) {
  return FeedPointerMove(at);
}
Node* HeadlessBackend::PointerUp(Vec2 at) {
  return FeedPointerUp(at);
}

Node* HeadlessBackend::PressAt(Vec2 at) {
  Node* down = PointerDown(at);
  Step();
  Node* up = PointerUp(at);
  Step();
  return up ? up : down;
}

Node* HeadlessBackend::DragFrom(Vec2 from, Vec2 to, int steps) {
  steps = std::max(1, steps);
  Node* took = PointerDown(from);
  Step();
  for (int i = 1; i <= steps; ++i) {
    // Counting from 1 makes the last move land on `to`: from x = 0 to 100 in 10 steps, the moves
    // are at 10, 20, up to 100.
    PointerMove(Lerp(from, to, float(i) / float(steps)));
    Step();
  }
  PointerUp(to);
  Step();
  return took;
}

Vec2 HeadlessBackend::CentreOf(const Node& node) {
  return node.localToWorld().Apply({0, 0});
}

RenderContext* HeadlessBackend::renderer(std::string& error) {
  // A failed creation leaves renderer_ null, so the next call tries again.
  if (!renderer_) renderer_ = RenderContext::CreateHeadless(error);
  return renderer_.get();
}

bool HeadlessBackend::RenderFrame(const std::string& file, std::string& error) {
  RenderContext* context = renderer(error);
  if (!context) return false;
  SceneRenderer::DrawWorld(*context, world_);
  return context->SavePng(file, error);
}

}  // namespace qm
