/*
 * Paints five 128 x 128 emblems by stacking fills on a transparent canvas. In each of them a drop
 * shadow goes down first, then the body, then details and highlights, and since later fills cover
 * earlier ones, the order of the calls is part of the design. The chip, coin, star and crown share
 * one gold palette and the same top-to-bottom gold gradient. Only the coin needs a FontBook,
 * because it carries a letter.
 */
#include "Effects.h"
#include "UiArt.h"

namespace qm::art {
namespace {

constexpr Vec2 kMid{64, 64};
const Color kGoldLight = Rgb(0xFFF0A8);
const Color kGold = Rgb(0xF2C230);
const Color kGoldDeep = Rgb(0xB07A10);

// The gradient depends on y alone, so callers pass the top and bottom of what they fill. For 42
// and 86 the pure kGold falls at 42 + 0.45 * 44 = 61.8, slightly above the middle.
Paint GoldAcross(float top, float bottom) {
  return LinearGradient({0, top}, {0, bottom}, {{0, kGoldLight}, {0.45f, kGold}, {1, kGoldDeep}});
}

// The polygon is made smaller and then grown back, which rounds the tips yet leaves them at
// `outer`: for 22 and a rounding of 2 they start at 20. The notches lose only half the rounding
// first, so they end slightly outside `inner`.
Shape RoundedStar(Vec2 center, float outer, float inner, float rounding) {
  return Grow(Polygon(StarPoints(center, 5, outer - rounding, inner - rounding * 0.5f, 0)),
              rounding);
}

}  // namespace

Canvas ChipArt() {
  Canvas c(128, 128);
  const Color red = Rgb(0xD32F2F);
  Shape body = Circle({64, 63}, 58);
  DropShadow(c, body, {0, 2.5f}, 2.5f, WithAlpha(kBlack, 0.45f));
  c.Fill(body, RadialGradient({54, 50}, 80, {{0, Shade(red, 0.15f)}, {1, Shade(red, -0.3f)}}));
  // White inserts around the edge, as on a casino chip.
  Shape rim = Ring({64, 63}, 51, 14);
  // One upright box is turned in steps of 45 degrees about the chip's centre. Intersecting it with
  // the rim trims its straight ends to the ring's curves.
  for (int i = 0; i < 8; ++i) {
    Affine turn = Affine::RotateAbout({64, 63}, kPi * 2 * static_cast<float>(i) / 8);
    c.Fill(Transformed(Box({56, 0, 72, 40}), turn) & rim, Solid(Rgb(0xF7F3EA)));
  }
  c.Fill(Ring({64, 63}, 43.5f, 2), Solid(WithAlpha(kWhite, 0.8f)));
  c.Fill(Circle({64, 63}, 36),
         RadialGradient({58, 55}, 44, {{0, Shade(red, 0.25f)}, {1, Shade(red, -0.1f)}}));
  for (int i = 0; i < 24; ++i) {
    float a = kPi * 2 * static_cast<float>(i) / 24;
    // Dashes start every 2 * pi / 24 = 0.262 radians and sweep 0.13, so a dash and its gap are
    // about equally long.
    c.Fill(Stroke(ArcPoints({64, 63}, 31, a, a + 0.13f, 3), 2.2f), Solid(WithAlpha(kWhite, 0.75f)));
  }
  c.Fill(RoundedStar({64, 65}, 22, 9.5f, 2), GoldAcross(42, 86));
  c.Fill(Outline(body, 1.2f), Solid(WithAlpha(Shade(red, -0.5f), 0.8f)));
  return c;
}

Canvas CoinArt(FontBook& fonts) {
  Canvas c(128, 128);
  Shape face = Circle({64, 63}, 58);
  DropShadow(c, face, {0, 2.5f}, 2.5f, WithAlpha(kBlack, 0.45f));
  c.Fill(face, RadialGradient({48, 42}, 90, {{0, kGoldLight}, {0.5f, kGold}, {1, kGoldDeep}}));
  c.Fill(Ring({64, 63}, 49, 3), Solid(WithAlpha(kGoldDeep, 0.8f)));
  c.Fill(Ring({64, 63}, 46, 1.5f), Solid(WithAlpha(kGoldLight, 0.9f)));
  Shape inner = Circle({64, 63}, 44);
  c.Fill(inner, RadialGradient({70, 76}, 60, {{0, kGold}, {1, Shade(kGold, 0.3f)}}));
  // Embossed monogram: a light edge below-right, a dark one above-left, then the face.
  TextStyle style{Face::SerifBold, 64};
  // The two shifted copies must come before the face, which then hides all but a sliver 1.5 pixels
  // wide and about 2 high on either side.
  DrawText(c, fonts, style, "Q", {65.5f, 65.5f}, Solid(WithAlpha(kGoldLight, 0.9f)));
  DrawText(c, fonts, style, "Q", {62.5f, 61.5f}, Solid(WithAlpha(kGoldDeep, 0.9f)));
  DrawText(c, fonts, style, "Q", {64, 63.5f}, GoldAcross(36, 92));
  c.Fill(Ellipse({50, 30}, 22, 8), Solid(WithAlpha(kWhite, 0.35f)));
  c.Fill(Outline(face, 1.2f), Solid(WithAlpha(Shade(kGoldDeep, -0.4f), 0.9f)));
  return c;
}

Canvas StarArt() {
  Canvas c(128, 128);
  // An upright five-pointed star reaches 60 above its centre but only 60 * cos 36 = 48.5 below, so
  // the centre sits at 68 rather than 64 to look balanced.
  Shape star = RoundedStar({64, 68}, 60, 26, 5);
  DropShadow(c, star, {0, 3}, 3, WithAlpha(kBlack, 0.4f));
  // Filled before the star itself, so only a 2-pixel border of this stays visible.
  c.Fill(Grow(star, 2), Solid(kGoldDeep));
  c.Fill(star, GoldAcross(8, 120));
  c.Fill(Grow(RoundedStar({64, 68}, 44, 19, 4), 0) & Box({0, 0, 128, 66}),
         Solid(WithAlpha(kWhite, 0.3f)));
  return c;
}

Canvas CrownArt() {
  Canvas c(128, 128);
  std::vector<Vec2> outline{{22, 96}, {12, 40}, {40, 66}, {64, 26}, {88, 66}, {116, 40}, {106, 96}};
  Shape crown = Grow(Polygon(outline), 2) | RoundRect({20, 92, 108, 110}, 5);
  // The balls sit 2 pixels above the polygon's points, matching the 2 pixels by which the polygon
  // was grown.
  for (Vec2 tip : {Vec2{12, 38}, Vec2{64, 24}, Vec2{116, 38}}) crown = crown | Circle(tip, 8);
  DropShadow(c, crown, {0, 3}, 3, WithAlpha(kBlack, 0.4f));
  c.Fill(Grow(crown, 2), Solid(kGoldDeep));
  c.Fill(crown, GoldAcross(16, 112));
  c.Fill(Stroke({{24, 92}, {104, 92}}, 2), Solid(WithAlpha(kGoldDeep, 0.8f)));
  const Color gems[] = {Rgb(0xE53950), Rgb(0x2F80ED), Rgb(0x27AE60)};
  for (int i = 0; i < 3; ++i) {
    Vec2 at{40.0f + 24.0f * i, 101};
    c.Fill(Ellipse(at, 6, 5), Solid(gems[i]));
    c.Fill(Circle(at + Vec2{-2, -2}, 1.8f), Solid(WithAlpha(kWhite, 0.8f)));
  }
  return c;
}

Canvas HandPointerArt() {
  Canvas c(128, 128);
  Shape finger = RoundRect({50, 8, 68, 74}, 9);
  Shape palm = RoundRect({40, 56, 96, 112}, 18);
  Shape knuckles = RoundRect({64, 52, 80, 80}, 8) | RoundRect({76, 58, 92, 84}, 8) |
                   RoundRect({86, 66, 100, 90}, 7);
  // The thumb is built at the origin so that it rotates about its own corner, which the
  // translation then puts at {22, 72}. Translating first would swing it around the canvas corner
  // instead.
  Shape thumb = Transformed(RoundRect({0, 0, 18, 38}, 9),
                            Affine::Rotate(-0.75f).Then(Affine::Translate(22, 72)));
  Shape hand = finger | palm | knuckles | thumb;
  Shape cuff = RoundRect({40, 106, 96, 124}, 5);
  const Color ink = Rgb(0x22252B);
  DropShadow(c, hand | cuff, {3, 4}, 4, WithAlpha(kBlack, 0.35f));
  // Growing the union gives one ink outline around the whole silhouette, with no lines where the
  // parts overlap.
  c.Fill(Grow(hand | cuff, 4), Solid(ink));
  c.Fill(hand, LinearGradient({40, 10}, {96, 120}, {{0, kWhite}, {1, Rgb(0xDCE0E6)}}));
  c.Fill(cuff, VerticalGradient(106, 124, Rgb(0x4C8DF6), Rgb(0x2A5DC0)));
  // The union also swallowed the edges between the folded fingers, so three short strokes draw
  // them again.
  for (float x : {66.0f, 78.0f, 89.0f}) {
    c.Fill(Stroke({{x, 70}, {x + 1, 84}}, 2.5f), Solid(WithAlpha(ink, 0.7f)));
  }
  c.Fill(Stroke({{53, 16}, {53, 50}}, 2), Solid(WithAlpha(kWhite, 0.9f)));
  return c;
}

}  // namespace qm::art
