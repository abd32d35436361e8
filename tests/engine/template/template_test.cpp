/*
 * Builds node trees from JSON templates and checks their shape, the order in which components are
 * told about it, and the errors for faulty input. Each test writes its files into a folder of its
 * own, which the fixture makes the asset root, then instantiates them by name under the scene
 * root. Parsed files are cached across instances, so the fixture clears that cache before and
 * after each test. Probe components made through the registry report into a shared log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/resources/Assets.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Template.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// The registry's factory sees nothing but JSON fields, so probes reach the current test's log
// through this pointer. It is null again once TearDown has run, while the world is destroyed
// later; a probe must not log from a hook that runs then.
std::vector<std::string>* probeLog = nullptr;

// Reads a "tag" field; on creation checks what of its tree it can already see.
class Probe : public Component {
 public:
  explicit Probe(std::string tag) : tag(std::move(tag)) {}
  void OnCreated() override {
    const Node* label = node().FindDeep("Label");
    // A node that exists without its component is not ready; this tells a finished tree from one
    // still being filled.
    bool labelReady = label && label->GetComponent<Probe>();
    probeLog->push_back(tag + ":created" + (labelReady ? " sees label" : ""));
  }
  void OnEnabled() override { probeLog->push_back(tag + ":enabled"); }
  std::string tag;
};

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    probeLog = &log;
    // The registry outlives a single test, so the factory captures nothing from the fixture.
    ComponentRegistry::Instance().Register("Probe", [](const Json& fields) {
      return std::make_unique<Probe>(fields.value("tag", std::string("?")));
    });
    // Process id and fixture address keep test processes that run side by side out of each other's
    // files.
    folder = fs::path(::testing::TempDir()) / ("qm_templates_" + std::to_string(::getpid()) + "_" +
                                               std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::create_directories(folder / "templates");
    fs::create_directories(folder / "scenes");
    savedRoot = Assets::Root();
    Assets::SetRoot(folder);
    // Several tests reuse a template name such as Popup; without this, one could be served the
    // content another had written.
    Templates::ClearCache();
  }
  void TearDown() override {
    Assets::SetRoot(savedRoot);
    Templates::ClearCache();
    fs::remove_all(folder);
    probeLog = nullptr;
  }
  void Write(const std::string& relative, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before the next call reads it.
    std::ofstream(folder / relative) << text;
  }

  std::vector<std::string> log;
  World world;
  fs::path folder, savedRoot;
};

// The label sits two levels below the popup's probe and the last child is inactive, which the
// order test relies on.
constexpr const char* kPopup = R"({
  "name": "Popup", "pos": [10, -20], "rot": 15, "scale": 0.5, "size": [300, 200],
  "components": [{"type": "Probe", "tag": "popup"}],
  "children": [
    {"name": "Panel", "scale": [2, 3], "children": [
      {"name": "Label", "components": [{"type": "Probe", "tag": "label"}]}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Probe", "tag": "hidden"}]}
  ]})";

TEST_F(TemplateTest, BuildsTheDescribedTreeAndTellsItOnlyOnceItIsWhole) {
  Write("templates/Popup.json", kPopup);
  Node& popup = Instantiate("Popup", world.sceneRoot());
  EXPECT_EQ(popup.name(), "Popup");
  EXPECT_EQ(popup.localPosition(), Vec2(10, -20));
  EXPECT_FLOAT_EQ(popup.localRotation(), 15);
  EXPECT_EQ(popup.localScale(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(popup.size(), Vec2(300, 200));
  EXPECT_EQ(popup.Find("Panel")->localScale(), Vec2(2, 3));
  EXPECT_FALSE(popup.Find("Hidden")->activeSelf());
  // Creation runs parent first, but not before the whole tree stands, so the popup already finds
  // its label. Enabling follows as a second pass and leaves out the inactive node, which was still
  // told of its creation.
  EXPECT_THAT(log, ElementsAre("popup:created sees label", "label:created", "hidden:created",
                               "popup:enabled", "label:enabled"));
}

TEST_F(TemplateTest, TwoInstancesAreIndependentTrees) {
  Write("templates/Popup.json", kPopup);
  Node& first = Instantiate("Popup", world.sceneRoot());
  Node& second = Instantiate("Popup", world.sceneRoot());
  first.Find("Panel/Label")->setName("Renamed");
  first.GetComponent<Probe>()->tag = "changed";
  first.Find("Panel")->Destroy();
  // Destroy takes the node out of the tree in a frame, so one has to pass before the lookups.
  world.Step(1.f / 60);
  ASSERT_NE(second.Find("Panel/Label"), nullptr);
  EXPECT_EQ(second.GetComponent<Probe>()->tag, "popup");
  EXPECT_EQ(first.Find("Panel"), nullptr);
  EXPECT_EQ(world.sceneRoot().childCount(), 2u);
}

TEST_F(TemplateTest, UnknownComponentTypeNamesTheFileTheNodeAndTheType) {
  Write("templates/Broken.json",
        R"({"name": "Root", "children": [{"name": "Kid", "components": [{"type": "Nope"}]}]})");
  try {
    Instantiate("Broken", world.sceneRoot());
    FAIL() << "no error";
  } catch (const TemplateError& e) {
    EXPECT_THAT(e.what(), HasSubstr("Broken.json"));
    EXPECT_THAT(e.what(), HasSubstr("Root/Kid"));
    EXPECT_THAT(e.what(), HasSubstr("'Nope'"));
  }
  // The failure comes in the middle of the tree; nothing half built may stay under the parent.
  EXPECT_EQ(world.sceneRoot().childCount(), 0u);
}

TEST_F(TemplateTest, FaultsInFilesAreReportedClearly) {
  Write("templates/Garbled.json", "{ not json");
  // Names itself as its base, which would recurse without end if it were not detected.
  Write("templates/Loop.json", R"({"template": "Loop"})");
  // A position takes two numbers; the error has to name the node that holds the third.
  Write("templates/BadPos.json", R"({"name": "P", "pos": [1, 2, 3]})");
  EXPECT_THROW(Instantiate("Missing", world.sceneRoot()), TemplateError);
  EXPECT_THROW(Instantiate("Garbled", world.sceneRoot()), TemplateError);
  EXPECT_THROW(Instantiate("Loop", world.sceneRoot()), TemplateError);
  try {
    Instantiate("BadPos", world.sceneRoot());
    FAIL() << "no error";
  } catch (const TemplateError& e) {
    EXPECT_THAT(e.what(), HasSubstr("node 'P'"));
  }
}

TEST_F(TemplateTest, NodeMayStartFromAnotherTemplateAndOverrideIt) {
  Write("templates/Cell.json",
        R"({"name": "Cell", "size": [40, 60], "children": [{"name": "Face"}]})");
  Json row = Json::parse(R"({"name": "Row", "children": [
      {"template": "Cell", "name": "Cell1", "pos": [5, 0], "children": [{"name": "Badge"}]},
      {"template": "Cell", "name": "Cell2"}]})");
  // Cell1 keeps the size from its template, takes name and position from the row, and gets Badge
  // in addition to Face: children are added, not replaced.
  Node& built = Templates::InstantiateJson(row, world.sceneRoot());
  Node* cell = built.Find("Cell1");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->size(), Vec2(40, 60));
  EXPECT_EQ(cell->localPosition(), Vec2(5, 0));
  EXPECT_NE(cell->Find("Face"), nullptr);
  EXPECT_NE(cell->Find("Badge"), nullptr);
  EXPECT_NE(built.Find("Cell2/Face"), nullptr);
}

TEST_F(TemplateTest, FilesAreReadOnceUntilTheCacheIsCleared) {
  Write("templates/Thing.json", R"({"name": "Before"})");
  EXPECT_EQ(Instantiate("Thing", world.sceneRoot()).name(), "Before");
  Write("templates/Thing.json", R"({"name": "After"})");
  // The changed file goes unnoticed, as the name is answered from the cache.
  EXPECT_EQ(Instantiate("Thing", world.sceneRoot()).name(), "Before");
  Templates::ClearCache();
  EXPECT_EQ(Instantiate("Thing", world.sceneRoot()).name(), "After");
}

TEST_F(TemplateTest, SceneWithoutBuilderComesFromItsFile) {
  // A scene file holds an array, since a scene may have several top nodes. No builder is
  // registered under this name, so the load falls back to the file when the next step carries it
  // out.
  Write("scenes/FileScene.json", R"([{"name": "Canvas", "children": [{"name": "Title"}]},
                                     {"name": "Events"}])");
  world.LoadScene("FileScene");
  world.Step(1.f / 60);
  EXPECT_EQ(world.sceneName(), "FileScene");
  EXPECT_NE(world.sceneRoot().Find("Canvas/Title"), nullptr);
  EXPECT_NE(world.sceneRoot().Find("Events"), nullptr);
}

}  // namespace
}  // namespace qm
