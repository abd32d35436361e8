#include "shared/table/TableNodes.h"

#include <exception>

#include "engine/scene/Node.h"
#include "engine/scene/TimerHold.h"
#include "engine/template/Template.h"
#include "platform/Log.h"

namespace tablenodes {

qm::Node* NodeAt(qm::Node& root, const std::string& name, const char* table) {
  qm::Node* node = root.FindDeep(name);
  if (!node) qm::Log::Warn(std::string(table) + ": the scene has no node " + name);
  return node;
}

void SetActive(qm::Node* node, bool on) {
  if (node && node->activeSelf() != on) node->SetActive(on);
}

qm::Node* TryInstantiate(const std::string& name, qm::Node& parent, const char* table) {
  try {
    return &qm::Instantiate(name, parent);
  } catch (const std::exception& e) {
    qm::Log::Info(std::string(table) + ": no " + name + " (" + e.what() + ")");
    return nullptr;
  }
}

qm::Node* AsQuestion(qm::Node* question, qm::Node& table) {
  if (question) qm::TimerHold::WhileOpen(*question, table);
  return question;
}

}  // namespace tablenodes
