/*
 * Turns JSON descriptions into Node trees and hangs them under a parent, for templates and whole
 * scenes alike. Parsed files stay in one shared cache keyed by path. TreeBuilder walks the JSON
 * recursively and hands over to a new builder, with its own file name, wherever a node refers to
 * another template, so a fault is reported against the file it arose in. A tree is built in full
 * before it is added, so a fault while building leaves the parent as it was.
 */
#include "engine/template/Template.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/resources/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFiles.h"
#include "engine/template/ComponentRegistry.h"

namespace qm {
namespace {

constexpr int kMaxNesting = 32;  // templates within templates; deeper means a cycle

std::map<std::string, Json>& Cache() {
  static std::map<std::string, Json> files;
  return files;
}

// The reference stays good while further files are loaded, since a std::map does not move its
// entries; only clearing the cache ends it. A file that fails to read or parse is not stored, so
// the next call tries it again.
const Json& LoadFile(const std::filesystem::path& file) {
  std::string key = file.string();
  auto it = Cache().find(key);
  if (it != Cache().end()) return it->second;
  std::ifstream in(file);
  if (!in) throw TemplateError(key + ": cannot be read");
  // The two flags make a syntax error come back as a discarded value instead of an exception, and
  // let files contain comments.
  Json parsed = Json::parse(in, nullptr, false, true);
  if (parsed.is_discarded()) throw TemplateError(key + ": not valid JSON");
  return Cache().emplace(key, std::move(parsed)).first->second;
}

std::filesystem::path TemplateFile(const std::string& name) {
  return Assets::Path("templates/" + name + ".json");
}

std::filesystem::path SceneFile(const std::string& name) {
  return Assets::Path("scenes/" + name + ".json");
}

// A single number fills both axes, so 2 reads as {2, 2}. The exceptions thrown here carry no
// location; BuildNode adds it.
Vec2 ReadVec2(const Json& value) {
  if (value.is_number()) return {value.get<float>(), value.get<float>()};
  if (!value.is_array() || value.size() != 2) throw std::invalid_argument("expected [x, y]");
  return {value[0].get<float>(), value[1].get<float>()};
}

class TreeBuilder {
 public:
  explicit TreeBuilder(std::string source) : source_(std::move(source)) {}

  // Any fault met on the way (a value of the wrong type included) names the file and the node.
  std::unique_ptr<Node> BuildNode(const Json& desc, const std::string& path, int depth) {
    if (!desc.is_object()) Fail(path, "a node must be a JSON object");
    std::string here = path;
    try {
      std::unique_ptr<Node> node = desc.contains("template") ? FromTemplate(desc, path, depth)
                                                             : std::make_unique<Node>("Node");
      // Only the top node of a file arrives without a path. Its name starts the one shown in
      // faults, as in 'Alert/Title' for a child.
      if (here.empty()) here = desc.value("name", node->name());
      // Runs after the template's tree is made, so the node's own keys win over the template
      // root's, and its components and children follow those already there.
      ApplyFields(desc, *node);
      if (desc.contains("children")) {
        const Json& children = desc["children"];
        if (!children.is_array()) Fail(here, "\"children\" must be an array");
        for (const Json& child : children) {
          const std::string name =
              child.is_object() ? child.value("name", std::string("Node")) : std::string("Node");
          // The depth is passed on unchanged: it counts templates within templates, not levels of
          // the tree.
          node->AddChild(BuildNode(child, here + "/" + name, depth));
        }
      }
      return node;
    } catch (const TemplateError&) {
      // Already names its file and node, perhaps those of an inner template, so it must not be
      // wrapped again.
      throw;
    } catch (const std::exception& e) {
      Fail(here, e.what());
    }
  }

 private:
  [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
    throw TemplateError(source_ + ": " + (path.empty() ? "the top node" : "node '" + path + "'") +
                        ": " + what);
  }

  std::unique_ptr<Node> FromTemplate(const Json& desc, const std::string& path, int depth) {
    // A template that includes itself would otherwise recurse until the stack ran out. The first
    // reference has depth 0, so the 33rd one inside another is refused.
    if (depth >= kMaxNesting) Fail(path, "templates nest too deep (a template includes itself?)");
    std::string name = desc["template"].get<std::string>();
    TreeBuilder inner(TemplateFile(name).string());
    return inner.BuildNode(Templates::Load(name), "", depth + 1);
  }

  void ApplyFields(const Json& desc, Node& node) {
    if (desc.contains("name")) node.setName(desc["name"].get<std::string>());
    if (desc.contains("pos")) node.setLocalPosition(ReadVec2(desc["pos"]));
    if (desc.contains("rot")) node.setLocalRotation(desc["rot"].get<float>());
    if (desc.contains("scale")) node.setLocalScale(ReadVec2(desc["scale"]));
    if (desc.contains("size")) node.setSize(ReadVec2(desc["size"]));
    if (desc.contains("active")) node.SetActive(desc["active"].get<bool>());
    if (!desc.contains("components")) return;
    const Json& components = desc["components"];
    if (!components.is_array()) throw std::invalid_argument("\"components\" must be an array");
    for (const Json& entry : components) {
      std::string type = entry.is_object() ? entry.value("type", std::string()) : std::string();
      if (type.empty()) throw std::invalid_argument("a component entry needs a \"type\"");
      if (!ComponentRegistry::Instance().Has(type))
        throw std::invalid_argument("unknown component type '" + type + "'");
      node.AttachQuietly(ComponentRegistry::Instance().Create(type, entry));
    }
  }

  std::string source_;
};

}  // namespace

const Json& Templates::Load(const std::string& name) {
  return LoadFile(TemplateFile(name));
}

std::unique_ptr<Node> Templates::Build(const Json& description, const std::string& source) {
  return TreeBuilder(source).BuildNode(description, "", 0);
}

Node& Templates::Instantiate(const std::string& name, Node& parent) {
  return InstantiateJson(Load(name), parent, TemplateFile(name).string());
}

Node& Templates::InstantiateJson(const Json& description, Node& parent, const std::string& source) {
  Node& node = parent.AddChild(Build(description, source));
  node.SendPendingCreated();  // when the parent is outside the World
  return node;
}

void Templates::ClearCache() {
  // References handed out by Load die here, so none may still be in use.
  Cache().clear();
}

// ---- scene files ----

bool SceneFileExists(const std::string& name) {
  std::error_code error;
  // With the error code, a path that cannot be examined answers false instead of throwing.
  return std::filesystem::is_regular_file(SceneFile(name), error);
}

std::string SceneFilePath(const std::string& name) {
  return SceneFile(name).string();
}

void BuildSceneFromFile(const std::string& name, Node& root) {
  std::string source = SceneFile(name).string();
  const Json& scene = LoadFile(SceneFile(name));
  // True for null, [] and {}. A bare number or string passes and is refused by BuildNode.
  if (scene.empty()) throw TemplateError(source + ": the scene holds no objects");
  if (scene.is_array()) {
    // Each object is added before the next is built, so a fault in the third leaves the first two
    // under root.
    for (const Json& top : scene) Templates::InstantiateJson(top, root, source);
  } else {
    Templates::InstantiateJson(scene, root, source);
  }
}

}  // namespace qm
