/*
 * Checks notices by stepping a World in simulated time and reading text and opacity back from the
 * toast nodes under its persistent root. ToastHelper is called statically, without the world being
 * passed, so each test creates its World before showing anything.
 */
#include "platform/ToastHelper.h"

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Text.h"

namespace {

struct Shown {
  std::string text;
  float alpha;
};

Shown Current(qm::World& world) {
  qm::Node* toast = world.persistentRoot().Find("Toast");
  // A missing toast node reads as empty text at alpha 0, so callers need no separate check.
  if (!toast) return {"", 0};
  return {toast->Find("ToastBox/ToastText")->GetComponent<qm::Text>()->text,
          toast->GetComponent<qm::OpacityGroup>()->alpha};
}

void RunFor(qm::World& world, float seconds) {
  // Steps at 60 frames a second; 1.5 seconds gives 90 steps.
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.Step(1.f / 60);
}

TEST(ToastHelper, NoticesQueueAndEachShowsForItsDuration) {
  qm::World world;
  ToastHelper::ShowToast("first", 2);
  ToastHelper::ShowToast("second", 3);
  RunFor(world, 1);
  EXPECT_EQ(Current(world).text, "first");
  EXPECT_FLOAT_EQ(Current(world).alpha, 1.f);
  // Now 2.5 seconds in, past the first notice's 2, so the second is showing.
  RunFor(world, 1.5f);
  EXPECT_EQ(Current(world).text, "second");
  // Six seconds in total, beyond the 2 + 3 both notices need.
  RunFor(world, 3.5f);
  EXPECT_FLOAT_EQ(Current(world).alpha, 0.f);
  auto recent = ToastHelper::Recent();
  ASSERT_GE(recent.size(), 2u);
  EXPECT_EQ(recent[recent.size() - 2], "first");
  EXPECT_EQ(recent.back(), "second");
}

// A window rests only while nothing changes on screen on its own: a notice fades and times out.
TEST(ToastHelper, NoRestWhileANoticeIsQueuedOrShown) {
  qm::World world;
  RunFor(world, 0.1f);
  ToastHelper::ShowToast("wait", 2);
  EXPECT_EQ(world.QuietSeconds(), 0);
  RunFor(world, 1);
  EXPECT_EQ(world.QuietSeconds(), 0);
  RunFor(world, 1.1f);
  EXPECT_GT(world.QuietSeconds(), 1e9);
  EXPECT_FLOAT_EQ(Current(world).alpha, 0.f);
}

TEST(ToastHelper, NoticeSurvivesASceneLoad) {
  qm::World world;
  qm::World::RegisterScene("ToastTestScene", [](qm::Node&) {});
  ToastHelper::ShowToast("kept", 2);
  world.LoadScene("ToastTestScene");
  RunFor(world, 0.5f);
  EXPECT_EQ(Current(world).text, "kept");
}

}  // namespace
