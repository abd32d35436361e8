// Lobby glyphs: plain white shapes with anti-aliased edges, so a tint colours them entirely.
#include <stdexcept>

#include "UiArt.h"

namespace qm::art {
namespace {

constexpr Vec2 kMid{48, 48};
constexpr float kLine = 7;

Shape QuestGlyph() {
  Shape board = Outline(RoundRect({20, 16, 76, 86}, 9), kLine);
  Shape clip = RoundRect({34, 8, 62, 24}, 5);
  Shape ticks =
      Stroke({{31, 42}, {37, 48}, {47, 37}}, 5) | Stroke({{31, 64}, {37, 70}, {47, 59}}, 5);
  Shape lines = Stroke({{54, 43}, {66, 43}}, 5) | Stroke({{54, 65}, {66, 65}}, 5);
  // The grown clip is cut from the board before the real clip is added, leaving a clear 3-pixel
  // gap. Without it, white would merge into white and the clip would vanish.
  return (board - Grow(clip, 3)) | clip | ticks | lines;
}

Shape SpinGlyph() {
  Shape wheel = Ring(kMid + Vec2{0, 4}, 34, kLine) | Circle(kMid + Vec2{0, 4}, 7);
  for (int i = 0; i < 8; ++i) {
    // The extra eighth of pi turns the spokes by half a step, so none points straight up at the
    // pointer. The hub is 4 pixels below kMid to make room for that pointer.
    float a = kPi * 2 * static_cast<float>(i) / 8 + kPi / 8;
    wheel = wheel | Stroke({kMid + Vec2{0, 4}, kMid + Vec2{0, 4} + Polar(32, a)}, 3.5f);
  }
  Shape pointer = Grow(Polygon({{40, 2}, {56, 2}, {48, 18}}), 1.5f);
  return wheel | pointer;
}

Shape HiLoGlyph() {
  auto arrow = [](float x, bool up) {
    // The down arrow mirrors the up arrow in the 96-pixel canvas: 10, 40 and 80 become 86, 56 and
    // 16.
    float tipY = up ? 10.0f : 86.0f, baseY = up ? 40.0f : 56.0f, tailY = up ? 80.0f : 16.0f;
    Shape head = Grow(Polygon({{x - 16, baseY}, {x, tipY}, {x + 16, baseY}}), 2);
    // When pointing down, baseY is 56 and tailY is 16, so min and max keep the rectangle's top
    // above its bottom.
    return head | RoundRect({x - 5, std::min(baseY, tailY), x + 5, std::max(baseY, tailY)}, 3);
  };
  return arrow(30, true) | arrow(66, false);
}

Shape ProfileGlyph() {
  Shape head = Circle({48, 32}, 18);
  Shape shoulders = Ellipse({48, 92}, 36, 36) & Box({0, 0, 96, 86});
  // The head ends at y = 50 and the shoulders start at 56, so subtracting the grown head only
  // bites if one of them is moved closer. It then still keeps the two apart.
  return head | Grow(shoulders - Grow(head, 4), -1);
}

Shape SettingsGlyph() {
  Shape gear = Circle(kMid, 28);
  for (int i = 0; i < 8; ++i) {
    Affine turn = Affine::RotateAbout(kMid, kPi * 2 * static_cast<float>(i) / 8);
    // Each tooth reaches down to y = 24 while the disc's top is at 20, and this overlap fuses them
    // without a seam.
    gear = gear | Transformed(RoundRect({41, 6, 55, 24}, 3), turn);
  }
  // The hole is cut last, after every tooth has been joined on.
  return gear - Circle(kMid, 12);
}

Shape LeaderboardGlyph() {
  Shape bars = RoundRect({10, 50, 32, 86}, 3) | RoundRect({37, 30, 59, 86}, 3) |
               RoundRect({64, 60, 86, 86}, 3);
  Shape star = Grow(Polygon(StarPoints({48, 15}, 5, 11, 4.5f, 0)), 1);
  return bars | star;
}

Shape ShareGlyph() {
  Vec2 a{70, 20}, b{26, 48}, c{70, 76};
  Shape links = Stroke({a, b}, 6) | Stroke({b, c}, 6);
  return links | Circle(a, 13) | Circle(b, 13) | Circle(c, 13);
}

Shape RateGlyph() {
  return Grow(Polygon(StarPoints({48, 51}, 5, 40, 17, 0)), 3);
}

Shape MoreGlyph() {
  return Circle({20, 48}, 9) | Circle({48, 48}, 9) | Circle({76, 48}, 9);
}

Shape VideoGlyph() {
  Shape screen = RoundRect({8, 20, 88, 76}, 12);
  Shape play = Grow(Polygon({{40, 34}, {62, 48}, {40, 62}}), 2);
  // The triangle is a hole, so whatever lies behind the icon shows through it.
  return screen - play;
}

// A new Glyph needs a case here. With no default label, compilers that check enum switches can
// report a missing one, and the throw stops the run for any unmatched value.
Shape GlyphShape(Glyph glyph) {
  switch (glyph) {
    case Glyph::Quest:
      return QuestGlyph();
    case Glyph::Spin:
      return SpinGlyph();
    case Glyph::HiLo:
      return HiLoGlyph();
    case Glyph::Profile:
      return ProfileGlyph();
    case Glyph::Settings:
      return SettingsGlyph();
    case Glyph::Leaderboard:
      return LeaderboardGlyph();
    case Glyph::Share:
      return ShareGlyph();
    case Glyph::Rate:
      return RateGlyph();
    case Glyph::More:
      return MoreGlyph();
    case Glyph::Video:
      return VideoGlyph();
  }
  throw std::logic_error("unknown glyph");
}

}  // namespace

Canvas IconArt(Glyph glyph) {
  Canvas c(96, 96);
  // The glyph is a single union filled once, so overlapping parts do not blend twice along their
  // edges.
  c.Fill(GlyphShape(glyph), Solid(kWhite));
  return c;
}

}  // namespace qm::art
