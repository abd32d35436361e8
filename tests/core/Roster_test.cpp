/*
 * Exercises the robot roster as read from two forms, the shipped asset and the stored JSON, and
 * the choices made from it. Parsing gives an empty result when the text as a whole is unusable but
 * only drops single bad entries, so the tests assert the result before looking inside. Selection
 * weighs a robot's chips against the boot and passes over robots already seated.
 */
#include "core/robots/Roster.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/state/StoredLimits.h"
#include "core/state/StoredRecords.h"
#include "engine/core/Random.h"

TEST(Roster, ParsesTheAssetWithNumbersOrQuotedStrings) {
  // The first entry quotes its chip count and carries a second pair of quotes inside the name,
  // which must be stripped; the second entry uses plain values.
  auto roster = roster::ParseAsset(
      R"([{"id":1,"un":"\"Ava\"","chip":"2500001"},{"id":2,"un":"Bo","chip":300}])");
  ASSERT_TRUE(roster);
  ASSERT_EQ(roster->RoboPlayerDetails.size(), 2u);
  EXPECT_EQ(roster->RoboPlayerDetails[0]->username, "Ava");
  EXPECT_EQ(roster->RoboPlayerDetails[0]->chip, 2500001);
  EXPECT_EQ(roster->RoboPlayerDetails[1]->chip, 300);
  EXPECT_FALSE(roster::ParseAsset("not json"));
  // Well-formed JSON is still refused when the top level is an object instead of an array.
  EXPECT_FALSE(roster::ParseAsset(R"({"id":1})"));
}

TEST(Roster, EligibilityNeedsMoreThanFiveBoots) {
  RobotDetail robot;
  // Exactly five boots, 2500000 chips, is not enough; the single chip added below tips it over.
  robot.chip = 5 * 500000;
  EXPECT_FALSE(roster::Qualifies(robot, 500000));
  robot.chip += 1;
  EXPECT_TRUE(roster::Qualifies(robot, 500000));
}

TEST(Roster, FirstFreeSkipsSeatedAndPoorRobots) {
  ROBODetail roster;
  for (auto [id, chip] : {std::pair{1, 100}, {2, 6000}, {3, 7000}}) {
    auto robot = std::make_shared<RobotDetail>();
    robot->userId = id;
    robot->chip = chip;
    roster.RoboPlayerDetails.push_back(robot);
  }
  auto seat = std::make_shared<TablePlayerInfo>();
  seat->_detail = roster.RoboPlayerDetails[1];
  // A boot of 1000 sets the bar at 5000, so robot 1 fails and robot 2 is first. Seating robot 2
  // moves the choice to robot 3, and a boot of 1400 raises the bar to 7000, which robot 3's 7000
  // chips do not exceed.
  EXPECT_EQ(roster::FirstFree(roster, 1000, {})->userId, 2);
  EXPECT_EQ(roster::FirstFree(roster, 1000, {seat})->userId, 3);
  EXPECT_EQ(roster::FirstFree(roster, 1400, {seat}), nullptr);
}

TEST(Roster, AvatarIsTheIdOrARandomOneBelowTheCount) {
  EXPECT_EQ(roster::AvatarNumber(3, 3), 3);
  EXPECT_EQ(roster::AvatarNumber(12, 12), 12);
  qm::Random::Seed(7);
  for (int i = 0; i < 200; ++i) {
    // Id 15 is above the count of 12, so the number is drawn at random from 1 to 11, while id 12
    // above still maps to itself.
    int n = roster::AvatarNumber(15, 12);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 11);
  }
}

TEST(Roster, StoredFormRoundTripsAndRefusesDamage) {
  ROBODetail roster;
  auto robot = std::make_shared<RobotDetail>();
  robot->userId = 9;
  robot->username = "Kwame";
  robot->chip = 123456789012;
  roster.RoboPlayerDetails.push_back(robot);
  std::string text = RosterToJson(roster);
  EXPECT_EQ(text, R"({"RoboPlayerDetails":[{"userId":9,"username":"Kwame","chip":123456789012}]})");
  auto back = RosterFromJson(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->RoboPlayerDetails[0]->chip, 123456789012);
  EXPECT_FALSE(RosterFromJson("{robots"));
  EXPECT_FALSE(RosterFromJson(R"({"RoboPlayerDetails":5})"));
}

// Entries that are not robots, or hold numbers no chip balance can be, are left out; a name far
// longer than any seat shows is cut. Each of these once crashed or overflowed further on.
TEST(Roster, DamagedEntriesAreLeftOutOfTheStoredAndTheShippedRoster) {
  const std::string longName(1 << 20, 'n');
  auto stored =
      RosterFromJson(R"({"RoboPlayerDetails":[null,{"userId":1,"username":"Ok","chip":5},7,)"
                     R"({"userId":2,"chip":1e82},{"userId":3,"chip":9223372036854775807},)"
                     R"({"userId":4,"chip":"12"},{"userId":5,"username":")" +
                     longName + R"(","chip":10}]})");
  ASSERT_TRUE(stored);
  // Only users 1 and 5 survive, the latter with its megabyte-long name cut to the limit.
  ASSERT_EQ(stored->RoboPlayerDetails.size(), 2u);
  EXPECT_EQ(stored->RoboPlayerDetails[0]->username, "Ok");
  EXPECT_EQ(stored->RoboPlayerDetails[1]->username, std::string(limits::kMaxNameLength, 'n'));

  auto shipped = roster::ParseAsset(
      R"([{"id":1,"un":"A","chip":1e82},{"id":2,"un":"B","chip":-1e300},)"
      R"({"id":1e40,"un":"C","chip":1},{"id":4,"un":"D","chip":"99999999999999999999"},)"
      R"({"id":5,"un":"E","chip":2.5e6},{"id":6,"un":"F","chip":18446744073709551615}])");
  ASSERT_TRUE(shipped);
  // Only id 5 is left: 2.5e6 is written as a floating-point number but is a whole amount within
  // range.
  ASSERT_EQ(shipped->RoboPlayerDetails.size(), 1u);
  EXPECT_EQ(shipped->RoboPlayerDetails[0]->chip, 2500000);
}
