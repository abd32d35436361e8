/*
 * Calls the lobby rules by name through the call registry, with JSON arguments and JSON answers.
 * The calls must be registered before the first lookup, which the suite set-up does once for all
 * tests.
 */
#include "lobby/calls/LobbyCalls.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/driver/CallRegistry.h"

namespace qm {
namespace {

class LobbyCallsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterLobbyRuleCalls(); }

  static Json Call(const std::string& name, const char* args) {
    return CallRegistry::Instance().Call(name, Json::parse(args));
  }
};

// A fifth of 60,000 chips is 12,000, so the remembered 20,000 is cut to 10,000 at index 6.
TEST_F(LobbyCallsTest, SliderSetupAnswersMaxValueAndBoot) {
  EXPECT_EQ(Call("BetSelectUI.SliderSetup", "[60000, 20000]"),
            Json::parse(R"({"max":6,"value":6,"boot":10000})"));
}

TEST_F(LobbyCallsTest, QuickPlayBootAnswersTheBoot) {
  EXPECT_EQ(Call("DashboardUI.QuickPlayBoot", "[1000000]"), 150000);
}

// A missing argument, a wrong type and an object in place of the array must all surface as the
// same exception type.
TEST_F(LobbyCallsTest, BadArgumentsAreRejected) {
  EXPECT_THROW(Call("BetSelectUI.SliderSetup", "[60000]"), std::invalid_argument);
  EXPECT_THROW(Call("DashboardUI.QuickPlayBoot", R"(["many"])"), std::invalid_argument);
  EXPECT_THROW(Call("DashboardUI.QuickPlayBoot", "{}"), std::invalid_argument);
}

}  // namespace
}  // namespace qm
