#pragma once

#include <string>

namespace qm {
class Node;
}  // namespace qm

// How a table binds and switches its scene's nodes, the same at every table.
namespace tablenodes {

// The first node of that name below root; a missing one is warned about, naming the table.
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

// A template of another part of the app under parent, or null (said at Info) when it cannot be
// made: without the screen the table goes on.
qm::Node* TryInstantiate(const std::string& name, qm::Node& parent, const char* table);

// A question over the table (leaving, the settings, the rules): while it is open the table's
// robots, timers and deals wait, and go on where they were once it closes. Returns question.
qm::Node* AsQuestion(qm::Node* question, qm::Node& table);

}  // namespace tablenodes
