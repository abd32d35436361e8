/*
 * Throws a ring of stars outward from the node, then destroys the node. OnStart runs Burst as a
 * sequence: it launches all the stars at once, waits for their flight and cleans up. Each star is
 * a child node with its own move, spin and fade tweens.
 */
#include "gin/round/Gin_Celebration.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "gin/table/TablePace.h"

void Gin_Celebration::Configure(const qm::Json& fields) {
  count = fields.value("count", count);
  seconds = fields.value("seconds", seconds);
  reach = fields.value("reach", reach);
  picture = fields.value("picture", picture);
}

void Gin_Celebration::OnStart() {
  node().StartSequence(Burst());
}

qm::Sequence Gin_Celebration::Burst() {
  for (int i = 0; i < count; ++i) Launch(i);
  // Asks for slightly longer than the tweens last, because destroying the node ends the burst.
  co_await gin::TableWait(seconds + 0.1f);
  node().Destroy();
}

void Gin_Celebration::Launch(int index) {
  constexpr float kTurn = 6.2831853f;
  // The index spaces the stars evenly, about 12.9 degrees apart for 28, and the random part breaks
  // up the regularity. A count of 0 never gets here, so the division holds.
  const float angle = kTurn * (index + static_cast<float>(qm::Random::Value())) / count;
  const float distance = reach * qm::Random::Range(0.45f, 1.f);
  const float size = qm::Random::Range(26.f, 58.f);
  qm::Node& star = node().CreateChild("star");
  star.setSize({size, size});
  star.AddComponent<qm::Image>(qm::Resources::LoadPicture(picture)).raycastTarget = false;
  auto& fade = star.AddComponent<qm::OpacityGroup>(1.f);
  fade.blocksRaycasts = false;
  const qm::Vec2 to{std::cos(angle) * distance, std::sin(angle) * distance};
  qm::Tween::MoveLocal(star, to, seconds).Ease(qm::Ease::OutExpo).UseRealTime();
  qm::Tween::RotateLocal(star, qm::Random::Range(-270.f, 270.f), seconds).UseRealTime();
  qm::Tween::Float(star, 1, 0, seconds, [&fade](float a) { fade.alpha = a; })
      .Ease(qm::Ease::InQuad)
      .UseRealTime();
}
