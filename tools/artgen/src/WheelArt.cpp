/*
 * Draws the prize wheel, a blur overlay for it and its pointer. Wheel and overlay share the same
 * centre and the same 222-pixel segment radius, so they line up when stacked, and a change to
 * either value must be made in both. Segments, spokes and pegs all take their angles from
 * kSegments, starting at the top and going clockwise. The wheel is layered from the gold disc up
 * to the final highlight.
 */
#include "Effects.h"
#include "UiArt.h"

namespace qm::art {
namespace {

constexpr Vec2 kCentre{256, 256};
constexpr int kSegments = 8;
const Color kRimGold = Rgb(0xF2C230);
const Color kRimDeep = Rgb(0x9A6A0C);

// Segment k is centred k eighths of a turn round from the top.
Shape Wedge(int k, float radius) {
  // Angle 0 points right and y grows downwards, so -pi / 2 is the top. Segment 2 gives -pi / 2 +
  // pi / 2 = 0, a quarter turn clockwise from it.
  const float mid = -kPi / 2 + static_cast<float>(k) * 2 * kPi / kSegments;
  const float half = kPi / kSegments;
  std::vector<Vec2> points{kCentre};
  for (Vec2 p : ArcPoints(kCentre, radius, mid - half, mid + half, 32)) points.push_back(p);
  return Polygon(points);
}

}  // namespace

Canvas WheelArt() {
  Canvas c(512, 512);
  const Color colours[] = {Rgb(0x6A3FD0), Rgb(0xE2445C), Rgb(0x1FB39C), Rgb(0xF29B30)};
  Shape disc = Circle(kCentre, 246);
  DropShadow(c, disc, {0, 6}, 8, WithAlpha(Rgb(0x000000), 0.55f));
  // The disc reaches 246 and the wedges only 222, so 24 pixels of gold stay visible as the rim.
  c.Fill(disc, RadialGradient({220, 200}, 300, {{0, Shade(kRimGold, 0.3f)}, {1, kRimDeep}}));
  for (int k = 0; k < kSegments; ++k) {
    // Four colours go round twice, so opposite segments match and neighbours differ, including the
    // last and the first.
    const Color base = colours[k % 4];
    c.Fill(Wedge(k, 222),
           RadialGradient(kCentre, 222,
                          {{0, Shade(base, 0.35f)}, {0.7f, base}, {1, Shade(base, -0.25f)}}));
  }
  // Gold spokes between the segments and pegs on the rim.
  for (int k = 0; k < kSegments; ++k) {
    // The added half step moves from a segment's middle to its border; the first spoke is 22.5
    // degrees past the top.
    const float edge = -kPi / 2 + (static_cast<float>(k) + 0.5f) * 2 * kPi / kSegments;
    const Vec2 tip{kCentre.x + 222 * std::cos(edge), kCentre.y + 222 * std::sin(edge)};
    c.Fill(Stroke({kCentre, tip}, 4), Solid(WithAlpha(kRimGold, 0.95f)));
    // Radius 234 is midway between the wedges at 222 and the disc's edge at 246.
    const Vec2 peg{kCentre.x + 234 * std::cos(edge), kCentre.y + 234 * std::sin(edge)};
    c.Fill(Circle(peg, 7),
           RadialGradient({peg.x - 2, peg.y - 2}, 8, {{0, Rgb(0xFFFFFF)}, {1, Rgb(0xD8D2C4)}}));
  }
  c.Fill(Ring(kCentre, 222, 3), Solid(WithAlpha(Shade(kRimDeep, -0.3f), 0.9f)));
  c.Fill(Outline(disc, 2), Solid(WithAlpha(Shade(kRimDeep, -0.5f), 0.9f)));
  // A soft highlight across the upper half.
  c.Fill(Ellipse({256, 150}, 170, 80) & Circle(kCentre, 222),
         Solid(WithAlpha(Rgb(0xFFFFFF), 0.08f)));
  return c;
}

// Everything here is a full circle, so the overlay looks the same at any rotation.
Canvas WheelBlurArt() {
  Canvas c(512, 512);
  for (int r = 30; r < 222; r += 14) {
    // The radii 30, 44, 58 give remainders 0, 2, 1, so the opacity cycles through 0.10, 0.30 and
    // 0.20 and the rings look uneven, like streaks.
    c.Fill(Ring(kCentre, static_cast<float>(r), 6),
           Solid(WithAlpha(Rgb(0xFFFFFF), 0.10f + 0.1f * static_cast<float>(r % 3))));
  }
  c.Fill(Circle(kCentre, 222), Solid(WithAlpha(Rgb(0xB58CF0), 0.35f)));
  return c;
}

Canvas WheelPointerArt() {
  Canvas c(96, 120);
  // The triangle's tip at 104 grows by 6 to 110 and the circle's top is at 4, exactly the span of
  // the gradient below.
  Shape pointer = Grow(Polygon({{18, 18}, {78, 18}, {48, 104}}), 6) | Circle({48, 26}, 22);
  DropShadow(c, pointer, {0, 3}, 3, WithAlpha(Rgb(0x000000), 0.5f));
  c.Fill(Grow(pointer, 2), Solid(kRimDeep));
  c.Fill(pointer,
         LinearGradient({0, 4}, {0, 110}, {{0, Rgb(0xFFF0A8)}, {0.45f, kRimGold}, {1, kRimDeep}}));
  c.Fill(Circle({48, 26}, 9), Solid(Rgb(0xE2445C)));
  return c;
}

}  // namespace qm::art
