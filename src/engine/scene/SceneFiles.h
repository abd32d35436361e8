#pragma once

#include <string>

namespace qm {

class Node;

// Scenes described as files: assets/scenes/<name>.json (engine/template builds them).
bool SceneFileExists(const std::string& name);
// Where that file is (or would be).
std::string SceneFilePath(const std::string& name);
// Fills root with the scene's top objects; throws std::runtime_error naming the file on a fault.
void BuildSceneFromFile(const std::string& name, Node& root);

}  // namespace qm
