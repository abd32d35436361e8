/*
 * Builds the four suit symbols from circles, curves and polygons around the origin, then scales,
 * turns and moves them into place. SuitShape is the way in for outlines and SuitColor for inks.
 * The ink choice is state shared by the whole program, so it must be set before the faces that
 * depend on it are drawn.
 */
#include "Suits.h"

#include <stdexcept>

namespace qm::art {
namespace {

// All symbols are drawn in a unit box: x in [-0.5, 0.5], y in [-0.5, 0.5] (y down), then scaled.

// The point where the line from `tip` touches the circle on the side away from the middle.
Vec2 OuterTangent(Vec2 tip, Vec2 center, float radius, float side) {
  // Needs `tip` outside the circle, or the arcsine and root have no real value. For the heart,
  // dist is about 0.738 and the radius 0.272, so the tangent point lies about 0.687 from the tip.
  Vec2 toCenter = center - tip;
  float dist = Length(toCenter);
  float angle = std::atan2(toCenter.y, toCenter.x) + side * std::asin(radius / dist);
  return tip + Polar(std::sqrt(dist * dist - radius * radius), angle);
}

Shape HeartLobes(float lobeY, float lobeX, float radius, float tipY) {
  // The body's upper edge runs through both centres, where the circles cover it. The lobes meet in
  // the middle because lobeX is smaller than the radius.
  Vec2 left{-lobeX, lobeY}, right{lobeX, lobeY}, tip{0, tipY};
  Shape body = Polygon(
      {tip, OuterTangent(tip, left, radius, -1), left, right, OuterTangent(tip, right, radius, 1)});
  return SmoothUnion(Circle(left, radius) | Circle(right, radius), body, 0.02f);
}

// The flared foot under spades and clubs.
Shape Stem(float top, float width) {
  // One edge runs down and the other back up, so joining them gives a closed outline.
  auto leftEdge = BezierPoints({-0.035f, top}, {-0.04f, 0.32f}, {-0.1f, 0.44f}, {-width, 0.5f});
  auto rightEdge = BezierPoints({width, 0.5f}, {0.1f, 0.44f}, {0.04f, 0.32f}, {0.035f, top});
  return Polygon(Joined(leftEdge, rightEdge));
}

Shape UnitHeart() {
  return HeartLobes(-0.2f, 0.235f, 0.272f, 0.5f);
}

// The half turn puts the tip at y = -0.5; scaling by 0.82 and shifting by -0.085 bring it to
// -0.495. The stem starts inside the blade, so no gap shows.
Shape UnitSpade() {
  // An upside-down heart on a stem.
  Shape blade = Transformed(
      HeartLobes(-0.2f, 0.235f, 0.272f, 0.5f),
      Affine::Rotate(kPi).Then(Affine::Scale(0.98f, 0.82f)).Then(Affine::Translate(0, -0.085f)));
  return SmoothUnion(blade, Stem(0.15f, 0.2f), 0.03f);
}

Shape UnitDiamond() {
  auto side = [](Vec2 from, Vec2 to) {
    // Sides bow inwards slightly, like the printed diamond.
    Vec2 mid = Lerp(from, to, 0.5f) * 0.88f;
    // Top to right has its midpoint at (0.2, -0.25), pulled in to (0.176, -0.22); the control
    // points lie 70% of the way there.
    return BezierPoints(from, Lerp(from, mid, 0.7f), Lerp(to, mid, 0.7f), to, 12);
  };
  Vec2 top{0, -0.5f}, right{0.4f, 0}, bottom{0, 0.5f}, left{-0.4f, 0};
  // Joined drops the corners shared by neighbouring sides. The top stays both first and last,
  // which adds a zero-length edge that Polygon can handle.
  auto outline = Joined(Joined(Joined(side(top, right), side(right, bottom)), side(bottom, left)),
                        side(left, top));
  return Polygon(outline);
}

Shape UnitClub() {
  float r = 0.205f;
  Shape leaves = Circle({0, -0.255f}, r) | Circle({-0.25f, 0.06f}, r) | Circle({0.25f, 0.06f}, r);
  // The small middle circle closes the gap between the three leaves.
  leaves = SmoothUnion(leaves, Circle({0, 0.0f}, 0.13f), 0.04f);
  return SmoothUnion(leaves, Stem(0.08f, 0.19f), 0.03f);
}

Shape UnitSuit(Suit suit) {
  switch (suit) {
    case Suit::Hearts:
      return UnitHeart();
    case Suit::Spades:
      return UnitSpade();
    case Suit::Diamonds:
      return UnitDiamond();
    case Suit::Clubs:
      return UnitClub();
  }
  // Reached only for a value outside the enum.
  throw std::logic_error("unknown suit");
}

}  // namespace

char SuitLetter(Suit suit) {
  switch (suit) {
    case Suit::Hearts:
      return 'L';
    case Suit::Spades:
      return 'K';
    case Suit::Diamonds:
      return 'C';
    case Suit::Clubs:
      return 'F';
  }
  throw std::logic_error("unknown suit");
}

bool IsRed(Suit suit) {
  return suit == Suit::Hearts || suit == Suit::Diamonds;
}

namespace {
bool fourColourInk = false;
}  // namespace

void SetFourColourInk(bool fourColour) {
  fourColourInk = fourColour;
}

Color SuitColor(Suit suit) {
  // Only clubs and diamonds change; the other suits fall through to the usual ink.
  if (fourColourInk && suit == Suit::Clubs) return Rgb(0x17803A);
  if (fourColourInk && suit == Suit::Diamonds) return Rgb(0x1B5FC4);
  return IsRed(suit) ? Rgb(0xC8102E) : Rgb(0x16161D);
}

// Asks SuitColor under both settings of the shared flag, then restores the flag so that drawing
// goes on with the ink it had.
bool FourColourInkDiffers(Suit suit) {
  const bool drawing = fourColourInk;
  fourColourInk = false;
  const Color usual = SuitColor(suit);
  fourColourInk = true;
  const Color four = SuitColor(suit);
  fourColourInk = drawing;
  return usual.r != four.r || usual.g != four.g || usual.b != four.b || usual.a != four.a;
}

Shape SuitShape(Suit suit, Vec2 center, float height, float rotation) {
  // Turning comes before moving, while the symbol is still centred on the origin, so it spins in
  // place.
  return Transformed(
      UnitSuit(suit),
      Affine::Scale(height).Then(Affine::Rotate(rotation)).Then(Affine::Translate(center)));
}

}  // namespace qm::art
