/*
 * Finds, switches and creates the scene nodes a table needs, and holds the table while a question
 * is open.
 */
#include "shared/table/TableNodes.h"

#include "engine/resources/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFiles.h"
#include "engine/scene/TimerHold.h"
#include "engine/scene/World.h"
#include "engine/template/Template.h"

namespace tablenodes {

qm::Node* NodeAt(qm::Node& root, const std::string& name, const char* table) {
  qm::Node* node = root.FindDeep(name);
  if (!node) {
    const std::string scene = qm::World::Exists() ? qm::World::Current().sceneName() : "";
    // The error names the scene's file when a World has a named scene, otherwise the root node.
    throw qm::AssetError((scene.empty() ? root.name() : qm::SceneFilePath(scene)) +
                         ": the scene has no node " + name + " (" + table + ")");
  }
  return node;
}

void SetActive(qm::Node* node, bool on) {
  if (node && node->activeSelf() != on) node->SetActive(on);
}

qm::Node* TryInstantiate(const std::string& name, qm::Node& parent, const char*) {
  return &qm::Instantiate(name, parent);
}

// A null question is passed back and starts no hold, so the caller can hand over a lookup's result
// unchecked.
qm::Node* AsQuestion(qm::Node* question, qm::Node& table) {
  if (question) qm::TimerHold::WhileOpen(*question, table);
  return question;
}

}  // namespace tablenodes
