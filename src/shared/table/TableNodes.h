#pragma once

#include <string>

namespace qm {
class Node;
}  // namespace qm

// How a table binds and switches its scene's nodes, the same at every table.
namespace tablenodes {

// The first node of that name below root. A missing one is a fault of the shipped scene: an
// asset error naming the scene's file, the node and the table, which ends the app as at start-up.
qm::Node* NodeAt(qm::Node& root, const std::string& name, const char* table);

// The same for one table's scene.
class SceneNodes {
 public:
  SceneNodes(qm::Node& root, const char* table) : root_(root), table_(table) {}
  qm::Node* At(const std::string& name) const { return NodeAt(root_, name, table_); }

 private:
  qm::Node& root_;
  const char* table_;
};

// Switches a node that may be absent; a node already so is left alone.
void SetActive(qm::Node* node, bool on);

// A template of another part of the app under parent. One that cannot be made (missing or
// damaged) is an asset error, which ends the app as at start-up: the table never goes on
// without its screen. Never null.
qm::Node* TryInstantiate(const std::string& name, qm::Node& parent, const char* table);

// Notices at a table stand above the middle of the felt, clear of the hand at the bottom.
inline constexpr float kToastPlace = 176;

// A question over the table (leaving, the settings, the rules): while it is open the table's
// robots, timers and deals wait, and go on where they were once it closes. Returns question.
qm::Node* AsQuestion(qm::Node* question, qm::Node& table);

}  // namespace tablenodes
