#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/resources/Assets.h"

namespace qm {

class Node;
using Json = nlohmann::json;

// A template fault, naming the file (or "<memory>") and the node it met it in.
class TemplateError : public AssetError {
 public:
  using AssetError::AssetError;
};

// Node trees described in JSON, under assets/templates/<Name>.json:
//   {"name": "Alert", "active": true, "pos": [x, y], "rot": degrees, "scale": [sx, sy] or s,
//    "size": [w, h], "components": [{"type": "Image", ...its fields}], "children": [...]}
// Every key is optional. A node may instead start from another template,
//   {"template": "CardCell", "name": "Card1", "pos": [10, 0]}
// taking that tree and applying its own keys over the root (components and children added).
//
// The whole tree is built before any of it hears a hook: every OnCreated comes after the last
// component exists, then OnEnabled, so a controller can bind its references by node name.
class Templates {
 public:
  // The parsed file, cached after the first read.
  static const Json& Load(const std::string& name);
  static Node& Instantiate(const std::string& name, Node& parent);
  static Node& InstantiateJson(const Json& description, Node& parent,
                               const std::string& source = "<memory>");
  // The tree alone, not yet under any parent; its OnCreated hooks come when it is added.
  static std::unique_ptr<Node> Build(const Json& description,
                                     const std::string& source = "<memory>");
  static void ClearCache();
};

inline Node& Instantiate(const std::string& templateName, Node& parent) {
  return Templates::Instantiate(templateName, parent);
}

}  // namespace qm
