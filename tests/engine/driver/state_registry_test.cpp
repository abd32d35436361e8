/*
 * Checks that reading one state path gives the same answer as building every section and looking
 * the path up, and that it avoids building a section where a field provider can answer. The
 * fixture registers the same data with and without such a provider, both following the host's
 * frame count. Comparing the registry's running count of built sections before and after a step
 * shows which route was taken, for direct reads and for the driver's until polls.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/driver/CountingHost.h"
#include "engine/driver/Driver.h"
#include "engine/driver/StateRegistry.h"

namespace {

using Json = nlohmann::json;
using qm::StateRegistry;

// A section like the app's big ones: fields of every kind, one of them null.
Json Counters(int frames) {
  return {
      {"frames", frames},
      {"even", frames % 2 == 0},
      {"seats", Json::array({{{"name", "Ana"}, {"chips", 10}}, {{"name", "Bo"}, {"chips", 20}}})},
      {"buttons", {{"pass", true}, {"gin", false}}},
      {"alert", nullptr}};
}

// Two copies of one section: "byField" answers single fields, "whole" can only be built.
class StateRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StateRegistry& registry = StateRegistry::Instance();
    registry.Register("whole", [this] { return Counters(host.frames); });
    // These lambdas hold the fixture's address, so TearDown has to unregister them before the
    // fixture goes away.
    registry.Register(
        "byField", [this] { return Counters(host.frames); },
        [this](const std::string& field, Json& out) {
          ++fieldsAsked;
          if (field == "even") return false;  // left to the whole section
          const Json whole = Counters(host.frames);
          // A field that is not there is answered with null and true, which settles the question
          // without building the section; only false hands it on.
          out = whole.contains(field) ? whole[field] : Json();
          return true;
        });
    // A section that is null as a whole, whose field provider also answers null to everything.
    registry.Register(
        "absent", [] { return Json(); },
        [](const std::string&, Json& out) {
          out = nullptr;
          return true;
        });
  }
  void TearDown() override {
    for (const char* key : {"whole", "byField", "absent"})
      StateRegistry::Instance().Unregister(key);
  }

  qm::testing::CountingHost host;
  int fieldsAsked = 0;
};

TEST_F(StateRegistryTest, AFieldReadsWhatTheWholeStateShowsAtThatPath) {
  host.frames = 7;
  // The frame count stays at 7 from here on, so the snapshot and the later single reads describe
  // the same state.
  const Json snapshot = StateRegistry::Instance().Snapshot();
  for (const std::string section : {"whole", "byField"}) {
    // Besides plain hits, these try an index past the end, a word used as an index, steps below
    // null and below a number, and an empty field name.
    for (const std::string rest :
         {"", ".frames", ".even", ".seats", ".seats.1", ".seats.1.chips", ".seats.2", ".seats.x",
          ".buttons.pass", ".buttons.knock", ".alert", ".alert.title", ".missing",
          ".missing.deeper", ".frames.deeper", "."}) {
      const std::string path = section + rest;
      EXPECT_EQ(StateRegistry::Instance().Value(path), qm::StateAt(snapshot, path)) << path;
    }
  }
  for (const std::string path : {"absent", "absent.field", "nosuchsection", "nosuchsection.x"})
    EXPECT_EQ(StateRegistry::Instance().Value(path), Json()) << path;
  EXPECT_EQ(qm::StateAt(snapshot, "byField.seats.0.name"), "Ana");
}

TEST_F(StateRegistryTest, OnlyFieldsTheProviderLeavesBuildTheSection) {
  StateRegistry& registry = StateRegistry::Instance();
  // The count belongs to the shared registry and carries over from other tests, so only
  // differences from it mean anything.
  const uint64_t before = registry.sectionsBuilt();
  registry.Value("byField.frames");
  registry.Value("byField.seats.1.name");
  EXPECT_EQ(registry.sectionsBuilt(), before);
  EXPECT_EQ(fieldsAsked, 2);
  registry.Value("byField.even");
  registry.Value("byField");
  registry.Value("whole.frames");
  // One build each for the field the provider declined, the section asked for whole, and the
  // section without a field provider.
  EXPECT_EQ(registry.sectionsBuilt(), before + 3);
}

TEST_F(StateRegistryTest, UntilPollsAFieldEveryFrameWithoutBuildingTheSection) {
  qm::Driver driver(host);
  const uint64_t before = StateRegistry::Instance().sectionsBuilt();
  Json answer =
      driver.Execute(R"({"op":"until","state":"byField.frames","equals":30,"timeout":1})");
  EXPECT_TRUE(answer["ok"]) << answer.dump();
  EXPECT_EQ(host.frames, 30);
  EXPECT_EQ(fieldsAsked, 31);  // before each of the 30 frames, and once after the last
  EXPECT_EQ(StateRegistry::Instance().sectionsBuilt(), before);

  // A section without a field provider is built once a poll, as before.
  answer = driver.Execute(R"({"op":"until","state":"whole.frames","equals":40,"timeout":1})");
  EXPECT_TRUE(answer["ok"]) << answer.dump();
  // The host is already at frame 30, so reaching 40 takes one poll at the start and one after each
  // of ten frames.
  EXPECT_EQ(StateRegistry::Instance().sectionsBuilt(), before + 11);
}

TEST_F(StateRegistryTest, UntilThatTimesOutAnswersTheFieldsLastValue) {
  qm::Driver driver(host);
  const Json answer =
      driver.Execute(R"({"op":"until","state":"byField.seats.0","equals":0,"timeout":0.5})");
  EXPECT_FALSE(answer["ok"]);
  // An object never equals 0, so the wait runs its full 0.5 seconds, which is 30 frames.
  EXPECT_EQ(host.frames, 30);
  EXPECT_EQ(answer["value"], (Json{{"name", "Ana"}, {"chips", 10}}));
  // Without "equals", a field that is there holds at once and one that is not times out.
  EXPECT_FALSE(driver.Execute(R"({"op":"until","state":"byField.alert","timeout":0})")["ok"]);
  EXPECT_TRUE(driver.Execute(R"({"op":"until","state":"byField.buttons","timeout":0})")["ok"]);
}

}  // namespace
