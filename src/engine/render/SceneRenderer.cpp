/*
 * Walks node trees depth first and sends their drawing to a RenderContext, inside either a frame
 * or a digest bracket. Both entry points make the same tree calls in the same order, so a change
 * to one belongs in the other too, or a digest no longer stands for its frame.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/input/KeyFocus.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/World.h"

namespace qm {

void SceneRenderer::DrawWorld(RenderContext& context, World& world, Color clear) {
  context.BeginFrame(clear);
  DrawTree(context, world.sceneRoot());
  DrawTree(context, world.persistentRoot());
  keyfocus::Draw(context);
  context.EndFrame();
}

uint64_t SceneRenderer::DigestWorld(RenderContext& context, World& world, Color clear) {
  context.BeginDigest(clear);
  DrawTree(context, world.sceneRoot());
  DrawTree(context, world.persistentRoot());
  keyfocus::Draw(context);
  return context.EndDigest();
}

void SceneRenderer::DrawTree(RenderContext& context, const Node& node) {
  if (!node.activeSelf() || node.destroyPending()) return;
  float opacity = 1;
  // Factors multiply: two enabled components at 0.5 each leave 0.25.
  for (const auto& c : node.components())
    if (c->enabled()) opacity *= c->SubtreeOpacity();
  context.PushOpacity(opacity);
  if (context.opacity() > 0) {
    for (const auto& c : node.components())
      if (auto* behind = dynamic_cast<DrawsBehind*>(c.get()); behind && c->enabled())
        behind->OnDrawBehind(context);
    for (const auto& c : node.components())
      if (c->enabled()) c->OnDraw(context);
    int clips = 0;
    for (const auto& c : node.components()) {
      auto* clipper = dynamic_cast<const SubtreeClip*>(c.get());
      CanvasRect rect;
      if (clipper && c->enabled() && clipper->ChildClip(rect)) {
        // Pushed after the node's own drawing, so these clips bound the children alone.
        context.PushClip(rect);
        ++clips;
      }
    }
    for (const auto& child : node.children()) DrawTree(context, *child);
    while (clips-- > 0) context.PopClip();
  }
  // Outside the test above, so the push is undone even when nothing was drawn.
  context.PopOpacity();
}

}  // namespace qm
