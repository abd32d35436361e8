#pragma once

#include <cstdint>

#include "engine/math/Geometry.h"

namespace qm {

class Node;
class RenderContext;
class World;

// Draws the World in tree order: the scene, then the objects kept across scene loads. Inactive
// nodes and nodes waiting for destruction are skipped with their subtrees.
class SceneRenderer {
 public:
  static void DrawWorld(RenderContext& context, World& world, Color clear = Color::Black());
  // A digest of what DrawWorld would draw, found without drawing: a frame whose digest equals the
  // last one drawn looks the same.
  static uint64_t DigestWorld(RenderContext& context, World& world, Color clear = Color::Black());
  static void DrawTree(RenderContext& context, const Node& node);
};

}  // namespace qm
