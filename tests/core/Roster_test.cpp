#include "core/robots/Roster.h"

#include <gtest/gtest.h>

#include "core/state/StoredRecords.h"
#include "engine/core/Random.h"

TEST(Roster, ParsesTheAssetWithNumbersOrQuotedStrings) {
  auto roster = roster::ParseAsset(
      R"([{"id":1,"un":"\"Ava\"","chip":"2500001"},{"id":2,"un":"Bo","chip":300}])");
  ASSERT_TRUE(roster);
  ASSERT_EQ(roster->RoboPlayerDetails.size(), 2u);
  EXPECT_EQ(roster->RoboPlayerDetails[0]->username, "Ava");
  EXPECT_EQ(roster->RoboPlayerDetails[0]->chip, 2500001);
  EXPECT_EQ(roster->RoboPlayerDetails[1]->chip, 300);
  EXPECT_FALSE(roster::ParseAsset("not json"));
  EXPECT_FALSE(roster::ParseAsset(R"({"id":1})"));
}

TEST(Roster, EligibilityNeedsMoreThanFiveBoots) {
  RobotDetail robot;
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
  EXPECT_EQ(roster::FirstFree(roster, 1000, {})->userId, 2);
  EXPECT_EQ(roster::FirstFree(roster, 1000, {seat})->userId, 3);
  EXPECT_EQ(roster::FirstFree(roster, 1400, {seat}), nullptr);
}

TEST(Roster, AvatarIsTheIdOrARandomOneBelowTheCount) {
  EXPECT_EQ(roster::AvatarNumber(3, 3), 3);
  EXPECT_EQ(roster::AvatarNumber(12, 12), 12);
  qm::Random::Seed(7);
  for (int i = 0; i < 200; ++i) {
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
