/*
 * Walks the active nodes under two roots and sorts their components into the lists the frame
 * passes use. The lists remember the structure epoch and freed count of their gathering, which
 * decide whether they can be reused and how an entry is checked.
 */
#include "engine/scene/LiveComponents.h"

#include "engine/scene/Node.h"

namespace qm {
namespace {

// An inactive or dying node cuts off its whole subtree.
void GatherAll(Node& node, std::vector<LiveEntry>& all) {
  if (!node.activeSelf() || node.destroyPending()) return;
  for (const auto& owned : node.components()) all.push_back({&node, node.id(), owned.get()});
  for (const auto& child : node.children()) GatherAll(*child, all);
}

// Most components, once started, are known to leave every per-frame hook alone.
void FillPassLists(LiveLists& out) {
  for (const LiveEntry& e : out.all) {
    const Component& c = *e.component;
    if (c.started() && c.LeavesAlone(Component::kLeavesEveryHook)) continue;
    if (!c.started()) out.unstarted.push_back(e);
    // A hook's bit is set when its base body first runs, so until then the component stays on that
    // list.
    if (!c.LeavesAlone(Component::kLeavesUpdate)) out.update.push_back(e);
    if (!c.LeavesAlone(Component::kLeavesLateUpdate)) out.lateUpdate.push_back(e);
    if (!c.LeavesAlone(Component::kLeavesFixedUpdate)) out.fixedUpdate.push_back(e);
    if (!c.LeavesAlone(Component::kLeavesAnimating)) out.animating.push_back(e);
  }
}

}  // namespace

bool LiveLists::NodeStillLive(const LiveEntry& e) const {
  if (Node::structureEpoch() == epoch) return true;
  // The look-up comes before the pointer is followed: a freed node has left the registry, and a
  // new node at its address has another id.
  if (Node::freedCount() != freedAt && Node::FindById(e.nodeId) != e.node) return false;
  return e.node->activeInWorld();
}

bool LiveLists::StillActive(const LiveEntry& e) const {
  return NodeStillLive(e) && e.component->enabled();
}

std::shared_ptr<LiveLists> LiveComponents::Current(Node& sceneRoot, Node& persistentRoot) {
  if (lists_ && lists_->epoch == Node::structureEpoch()) return lists_;
  // Lists no pass holds any more are refilled in place, keeping their room.
  if (!lists_ || lists_.use_count() > 1) {
    // Replacement lists get a quarter more room: 100 entries before reserve 125.
    const size_t had = lists_ ? lists_->all.size() : 0;
    lists_ = std::make_shared<LiveLists>();
    lists_->all.reserve(had + had / 4);
  } else {
    for (auto* list : {&lists_->all, &lists_->unstarted, &lists_->update, &lists_->lateUpdate,
                       &lists_->fixedUpdate, &lists_->animating})
      list->clear();
  }
  GatherAll(sceneRoot, lists_->all);
  GatherAll(persistentRoot, lists_->all);
  FillPassLists(*lists_);
  lists_->epoch = Node::structureEpoch();
  lists_->freedAt = Node::freedCount();
  return lists_;
}

}  // namespace qm
