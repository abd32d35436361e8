#include "engine/scene/LiveComponents.h"

#include "engine/scene/Node.h"

namespace qm {
namespace {

void Gather(Node& node, LiveLists& out) {
  if (!node.activeSelf() || node.destroyPending()) return;
  for (const auto& owned : node.components()) {
    Component* c = owned.get();
    const LiveEntry entry{&node, node.id(), c};
    out.all.push_back(entry);
    if (!c->started()) out.unstarted.push_back(entry);
    if (!c->LeavesAlone(Component::kLeavesUpdate)) out.update.push_back(entry);
    if (!c->LeavesAlone(Component::kLeavesLateUpdate)) out.lateUpdate.push_back(entry);
    if (!c->LeavesAlone(Component::kLeavesFixedUpdate)) out.fixedUpdate.push_back(entry);
    if (!c->LeavesAlone(Component::kLeavesAnimating)) out.animating.push_back(entry);
  }
  for (const auto& child : node.children()) Gather(*child, out);
}

}  // namespace

bool LiveLists::StillActive(const LiveEntry& e) const {
  if (Node::structureEpoch() != epoch) {
    if (Node::freedCount() != freedAt && Node::FindById(e.nodeId) != e.node) return false;
    if (!e.node->activeInWorld()) return false;
  }
  return e.component->enabled();
}

std::shared_ptr<LiveLists> LiveComponents::Current(Node& sceneRoot, Node& persistentRoot) {
  if (lists_ && lists_->epoch == Node::structureEpoch()) return lists_;
  // Lists no pass holds any more are refilled in place, keeping their room.
  if (!lists_ || lists_.use_count() > 1) {
    lists_ = std::make_shared<LiveLists>();
  } else {
    for (auto* list : {&lists_->all, &lists_->unstarted, &lists_->update, &lists_->lateUpdate,
                       &lists_->fixedUpdate, &lists_->animating})
      list->clear();
  }
  Gather(sceneRoot, *lists_);
  Gather(persistentRoot, *lists_);
  lists_->epoch = Node::structureEpoch();
  lists_->freedAt = Node::freedCount();
  return lists_;
}

}  // namespace qm
