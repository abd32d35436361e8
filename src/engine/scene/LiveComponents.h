#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace qm {

class Node;

// A component met by a frame pass, with its node's id so a node freed meanwhile is skipped.
struct LiveEntry {
  Node* node;
  uint64_t nodeId;
  Component* component;
};

// The components of the World's live nodes in tree order, as they stood at one structure epoch,
// with the shorter lists each frame pass walks: a pass leaves out the components known to leave
// its hook to the base (see Component::LeavesAlone).
struct LiveLists {
  uint64_t epoch = 0;
  uint64_t freedAt = 0;        // Node::freedCount() when gathered
  std::vector<LiveEntry> all;  // disabled components too: app events reach them
  std::vector<LiveEntry> unstarted;
  std::vector<LiveEntry> update;
  std::vector<LiveEntry> lateUpdate;
  std::vector<LiveEntry> fixedUpdate;
  std::vector<LiveEntry> animating;

  // The entry's node is still live in the World and its component enabled. While the structure
  // has not changed since the lists were gathered, only the component's switch is looked at;
  // while no node was freed, the node pointer is trusted without a look-up. Ask this before
  // anything else of the component: it may have been freed with its node.
  bool StillActive(const LiveEntry& e) const;
  // The same for the node alone (app events reach disabled components too).
  bool NodeStillLive(const LiveEntry& e) const;
};

// Gathers the lists again only after the structure changed. A pass holds the lists it walks; a
// hook that changes the tree meanwhile makes the next caller get fresh ones, never changing
// those a pass is walking.
class LiveComponents {
 public:
  std::shared_ptr<LiveLists> Current(Node& sceneRoot, Node& persistentRoot);

 private:
  std::shared_ptr<LiveLists> lists_;
};

}  // namespace qm
