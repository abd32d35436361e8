/*
 * Plays scale clips on a node and runs callbacks registered by trigger name. SetTrigger calls the
 * matching callbacks first, then starts or stops a clip; OnUpdate advances the clip by unscaled
 * time, and Finish sets the final scale. An empty clip_ means that nothing is playing, and
 * restScale_ is the scale that the clips multiply.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace qm {

namespace {

constexpr float kOpenSeconds = 0.35f;
constexpr float kCloseSeconds = 0.25f;
constexpr float kPulseSeconds = 0.6f;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Overshoots a little past 1 before settling, for the pop-in.
float EaseOutBack(float t) {
  // Gives 0 at t = 0, about 1.088 at t = 0.5 and 1 at t = 1.
  constexpr float s = 1.70158f;
  float u = t - 1;
  return 1 + (s + 1) * u * u * u + s * u * u;
}

}  // namespace

void Animator::On(const std::string& trigger, Callback callback) {
  callbacks_.emplace(trigger, std::move(callback));
}

void Animator::SetTrigger(const std::string& trigger) {
  auto [first, last] = callbacks_.equal_range(trigger);
  // Copied out first, so a callback may register more callbacks without changing this loop.
  // Callbacks match the trigger's exact spelling; only clip names ignore case.
  std::vector<Callback> matched;
  for (auto it = first; it != last; ++it) matched.push_back(it->second);
  for (const Callback& callback : matched) callback();
  std::string clip = Lower(trigger);
  if (clip == "start") clip = "pulse";
  if (clip == "open" || clip == "close" || clip == "pulse") Play(clip);
  if (clip == "stop") Finish();
}

void Animator::Play(const std::string& clip) {
  // Saved only while idle: a clip that interrupts another would otherwise take a half-animated
  // scale as the rest scale.
  if (clip_.empty()) restScale_ = node().localScale();
  if (restScale_.x == 0 || restScale_.y == 0) restScale_ = {1, 1};  // a popup waiting to open
  clip_ = clip;
  elapsed_ = 0;
  if (clip == "open") node().setLocalScale(Vec2{});
}

void Animator::Finish() {
  if (clip_.empty()) return;
  bool closed = clip_ == "close";
  // Cleared before onClosed runs, so the callback can start a new clip without it being wiped
  // here.
  clip_.clear();
  node().setLocalScale(closed ? Vec2{} : restScale_);
  if (closed && onClosed) onClosed();
}

void Animator::OnUpdate() {
  if (clip_.empty()) return;
  elapsed_ += Time::unscaledDeltaTime();
  if (clip_ == "open") {
    float t = std::min(1.f, elapsed_ / kOpenSeconds);
    node().setLocalScale(restScale_ * EaseOutBack(t));
    if (t >= 1) Finish();
  } else if (clip_ == "close") {
    float t = std::min(1.f, elapsed_ / kCloseSeconds);
    node().setLocalScale(restScale_ * (1 - t * t));
    if (t >= 1) Finish();
  } else if (clip_ == "pulse") {
    float beat = 1 + 0.06f * std::sin(elapsed_ / kPulseSeconds * 6.2831853f);
    node().setLocalScale(restScale_ * beat);
  }
}

void Animator::Describe(Json& out) const {
  out["animation"] = clip_;
}

}  // namespace qm
