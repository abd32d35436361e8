/*
 * Checks that play options survive a round trip through the preferences and that a game speed
 * agrees with its pace, stored name and successor. The options live in one process-wide object:
 * Store writes it out and Load overwrites it, so the fixture resets it after each test. The speed
 * tables need neither and run without the fixture.
 */
#include "core/options/PlayOptions.h"

#include <gtest/gtest.h>

#include "support/AppWorld.h"

namespace {

class PlayOptionsTest : public testsupport::AppWorldTest {
 protected:
  void TearDown() override {
    PlayOptions::Current() = PlayOptions{};
    AppWorldTest::TearDown();
  }
};

TEST_F(PlayOptionsTest, AFirstRunPlaysAtTheNormalPaceWithTheUsualCards) {
  PlayOptions::Current().gameSpeed = GameSpeed::fastest;  // left over from an earlier run
  PlayOptions::Load();
  const PlayOptions& options = PlayOptions::Current();
  EXPECT_EQ(options.gameSpeed, GameSpeed::normal);
  EXPECT_EQ(options.pace(), 1.f);
  EXPECT_FALSE(options.fourColourDeck);
  EXPECT_FALSE(options.largeCards);
}

TEST_F(PlayOptionsTest, StoredOptionsComeBackAndAnUnknownSpeedPlaysNormally) {
  PlayOptions::Current() = {GameSpeed::fast, true, true};
  PlayOptions::Store();
  PlayOptions::Current() = PlayOptions{};
  PlayOptions::Load();
  EXPECT_EQ(PlayOptions::Current().gameSpeed, GameSpeed::fast);
  EXPECT_TRUE(PlayOptions::Current().fourColourDeck);
  EXPECT_TRUE(PlayOptions::Current().largeCards);

  // Written straight to the preferences, past Store. The speed in memory is still fast, so reading
  // normal shows that Load replaces it instead of leaving it alone.
  Prefs().SetString("gameSpeed", "ludicrous");
  PlayOptions::Load();
  EXPECT_EQ(PlayOptions::Current().gameSpeed, GameSpeed::normal);
}

TEST(GameSpeedTest, PacesNamesAndTheCycleOfTheButton) {
  struct Case {
    GameSpeed speed;
    float pace;
    const char* name;
    GameSpeed next;
  };
  const Case cases[] = {{GameSpeed::normal, 1.f, "normal", GameSpeed::fast},
                        {GameSpeed::fast, 0.5f, "fast", GameSpeed::fastest},
                        {GameSpeed::fastest, 0.25f, "fastest", GameSpeed::normal}};
  for (const Case& c : cases) {
    EXPECT_EQ(PlayOptions::PaceOf(c.speed), c.pace) << c.name;
    EXPECT_STREQ(PlayOptions::NameOf(c.speed), c.name);
    EXPECT_EQ(PlayOptions::Parse(c.name), c.speed);
    EXPECT_EQ(PlayOptions::Next(c.speed), c.next) << c.name;
  }
  // Names match by exact case, and an empty name has no speed.
  EXPECT_EQ(PlayOptions::Parse("Fast"), std::nullopt);
  EXPECT_EQ(PlayOptions::Parse(""), std::nullopt);
}

}  // namespace
