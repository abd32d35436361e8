/*
 * Composes the larger pictures: action ribbons, table cloth, lobby backdrop, wooden rail, app icon
 * and game tiles. Each public function owns a fresh canvas and paints it from back to front, so
 * moving a call changes what covers what. Shared helpers handle outlined text, vignettes and fans
 * of cards, where a fan places each card through DrawCard on a layer of its own. The cloth and the
 * lobby also draw from Random, so the number and order of those draws affect the result.
 */
#include <stdexcept>

#include "CardArt.h"
#include "Effects.h"
#include "Noise.h"
#include "UiArt.h"
#include "engine/core/Random.h"

namespace qm::art {
namespace {

constexpr int kScreenW = 1280, kScreenH = 720;
const Color kGold = Rgb(0xF2C230);

struct RibbonStyle {
  std::string text;
  Color band;
};

// Gives each ribbon its wording and base colour; LabelArt derives all its darker and lighter tones
// from that one colour. A value outside the enum throws rather than yielding a blank label.
RibbonStyle StyleOf(Ribbon ribbon) {
  switch (ribbon) {
    case Ribbon::Pass:
      return {"PASS", Rgb(0x56698F)};
    case Ribbon::Knock:
      return {"KNOCK", Rgb(0xEE7D12)};
    case Ribbon::Gin:
      return {"GIN", Rgb(0x23A04A)};
    case Ribbon::BigGin:
      return {"BIG GIN", Rgb(0x8A35C9)};
  }
  throw std::logic_error("unknown ribbon");
}

// Text with a dark outline and a drop shadow, readable on any background.
void DrawOutlinedText(Canvas& c, FontBook& fonts, const TextStyle& style, const std::string& text,
                      Vec2 center, const Paint& fill, Color outline, int outlineWidth) {
  // The mask is as large as the canvas and already positioned, which is why the fills below use an
  // identity Affine.
  Mask glyphs = TextMask(fonts, style, text, center, c.Width(), c.Height());
  Mask edge = glyphs;
  // Dilate changes the mask in place, so it works on a copy and the original glyphs stay sharp for
  // the final fill.
  edge.Dilate(outlineWidth);
  SoftFill(c, edge, {0, 4}, 3, Solid(WithAlpha(kBlack, 0.45f)));
  c.FillMask(edge, Affine{}, Solid(outline));
  c.FillMask(glyphs, Affine{}, fill);
}

// Leaves the middle untouched up to 45% of the radii, then darkens to `strength` at the full
// radii. With rx = 820, nothing changes within 369 pixels to either side of the centre.
Paint Vignette(Vec2 center, float rx, float ry, float strength) {
  return RadialGradient(center, rx, ry,
                        {{0.45f, WithAlpha(kBlack, 0)}, {1, WithAlpha(kBlack, strength)}});
}

// A card face drawn `height` pixels tall, centred on `at` and turned by `angle`.
void DrawCard(Canvas& c, const Canvas& card, Vec2 at, float height, float angle) {
  float scale = height / kCardHeight;
  // The steps apply in order. Moving the card's centre to the origin first makes scaling and
  // rotation act about that centre, and only then does the card go to `at`.
  Affine place = Affine::Translate(-kCardWidth / 2.0f, -kCardHeight / 2.0f)
                     .Then(Affine::Scale(scale))
                     .Then(Affine::Rotate(angle))
                     .Then(Affine::Translate(at));
  // The card gets a canvas-sized layer so that its shadow is made from the card already turned.
  // The offset {3, 5} thus stays the same for every card of a fan, whatever its angle.
  Canvas layer(c.Width(), c.Height());
  layer.Draw(card, place);
  DrawWithShadow(c, layer, {3, 5}, 5, WithAlpha(kBlack, 0.4f));
}

// Cards spread around a pivot below them, like a hand held up.
void DrawFan(Canvas& c, FontBook& fonts, const std::vector<std::pair<Suit, int>>& cards, Vec2 pivot,
             float radius, float height, float spread) {
  float n = static_cast<float>(cards.size());
  for (size_t i = 0; i < cards.size(); ++i) {
    // Angles are spread evenly around zero: three cards at 0.3 give -0.3, 0 and 0.3, and four at
    // 0.2 give -0.3, -0.1, 0.1 and 0.3. Later cards overlap earlier ones.
    float angle = (static_cast<float>(i) - (n - 1) / 2) * spread;
    // Taking off a quarter turn makes angle 0 point up from the pivot. With pivot {246, 560} and
    // radius 300 the middle card is centred at {246, 260}.
    Vec2 at = pivot + Polar(radius, angle - kPi / 2);
    DrawCard(c, CardFace(fonts, cards[i].first, cards[i].second), at, height, angle);
  }
}

// The width is 1 at both ends and peaks where t^0.8 = 0.5, at about t = 0.42, so the vane is
// fullest a little before the middle. For a width of 40 that peak is 41.
Shape Feather(Vec2 from, Vec2 control1, Vec2 control2, Vec2 to, float width) {
  return VariableStroke(BezierPoints(from, control1, control2, to, 40),
                        [width](float t) { return width * std::sin(kPi * std::pow(t, 0.8f)) + 1; });
}

}  // namespace

Canvas LabelArt(FontBook& fonts, Ribbon ribbon) {
  RibbonStyle style = StyleOf(ribbon);
  Canvas c(360, 120);
  Color dark = Shade(style.band, -0.35f);
  // Tails behind the band, notched at the ends, with the folds that join them.
  Shape leftTail = Polygon({{6, 44}, {58, 44}, {58, 104}, {6, 104}, {24, 74}});
  // Mirrors the left tail about x = 180, so each x becomes 360 - x. Change both tails together.
  Shape rightTail = Polygon({{354, 44}, {302, 44}, {302, 104}, {354, 104}, {336, 74}});
  Shape band = RoundRect({34, 18, 326, 92}, 8);
  DropShadow(c, leftTail | rightTail | band, {0, 4}, 4, WithAlpha(kBlack, 0.4f));
  c.Fill(leftTail | rightTail, VerticalGradient(44, 104, Shade(dark, 0.1f), Shade(dark, -0.2f)));
  // These triangles fill the step between the band's bottom at 92 and the tails' bottom at 104.
  // Being the darkest tone, they read as cloth folded behind the band.
  c.Fill(Polygon({{34, 92}, {58, 92}, {58, 104}}) | Polygon({{326, 92}, {302, 92}, {302, 104}}),
         Solid(Shade(dark, -0.45f)));
  c.Fill(band, VerticalGradient(18, 92, Shade(style.band, 0.3f), Shade(style.band, -0.1f)));
  c.Fill(Box({36, 20, 324, 52}) & band,
         VerticalGradient(18, 52, WithAlpha(kWhite, 0.35f), WithAlpha(kWhite, 0.05f)));
  c.Fill(Outline(Grow(band, -5), 2), Solid(WithAlpha(kGold, 0.9f)));
  // Text whose ink is wider than 250 is squeezed, which keeps it within the 292-pixel band and its
  // gold border.
  DrawOutlinedText(c, fonts, {Face::SansBold, 50, 250}, style.text, {180, 55},
                   VerticalGradient(30, 80, kWhite, Rgb(0xFFF0C0)), Shade(dark, -0.4f), 4);
  return c;
}

Canvas FeltArt() {
  Canvas c(kScreenW, kScreenH);
  auto mottling = NoiseOctaves(kScreenW, kScreenH, 180, 4);
  Stops cloth{{0, Rgb(0x2F9158)}, {0.55f, Rgb(0x1E7443)}, {1, Rgb(0x0F4A2A)}};
  Vec2 center{640, 330};
  c.FillAll([&](Vec2 p) {
    Vec2 q = p - center;
    // Dividing by different radii makes the light pool elliptical. At the bottom right corner the
    // length is about 1.05, so the cloth reaches its darkest stop only near the corners.
    Color base = ColorAt(cloth, Length({q.x / 820, q.y / 560}));
    // Smooth noise gives broad mottling, and a fresh random value for each pixel adds fine weave.
    // Both are shifted by 0.5 so that they can lighten as well as darken.
    float grain = (ValueNoise::Fractal(mottling, p) - 0.5f) * 0.12f +
                  (static_cast<float>(Random::Value()) - 0.5f) * 0.05f;
    return Shade(base, grain);
  });
  c.FillAll(Vignette(center, 820, 520, 0.5f));
  return c;
}

Canvas LobbyBackArt() {
  Canvas c(kScreenW, kScreenH);
  c.FillAll(LinearGradient({0, 0}, {kScreenW, kScreenH},
                           {{0, Rgb(0x2B0F54)}, {0.5f, Rgb(0x3A1A6E)}, {1, Rgb(0x0B5A68)}}));
  c.FillAll(
      RadialGradient({330, 140}, 620, 420, {{0, Rgb(0xB56CFF, 0.35f)}, {1, Rgb(0xB56CFF, 0)}}));
  c.FillAll(
      RadialGradient({1060, 620}, 560, 380, {{0, Rgb(0x2FE0D0, 0.28f)}, {1, Rgb(0x2FE0D0, 0)}}));
  // Soft out-of-focus lights.
  for (int i = 0; i < 26; ++i) {
    // Braced initialisers are evaluated left to right, so x is drawn before y. Parentheses would
    // leave that order open and could change the picture.
    Vec2 at{Random::Range(0.0f, 1280.0f), Random::Range(0.0f, 720.0f)};
    float radius = Random::Range(14.0f, 70.0f);
    float alpha = Random::Range(0.03f, 0.09f);
    // Opacity is highest at 85% of the radius, not in the centre, which gives each disc the bright
    // rim of an out-of-focus light.
    c.Fill(Circle(at, radius), RadialGradient(at, radius,
                                              {{0, WithAlpha(kWhite, alpha * 0.6f)},
                                               {0.85f, WithAlpha(kWhite, alpha)},
                                               {1, WithAlpha(kWhite, alpha * 0.3f)}}));
  }
  // Faint large suit symbols for the card-room mood.
  const std::pair<Suit, Vec2> symbols[] = {{Suit::Spades, {170, 560}},
                                           {Suit::Hearts, {1120, 150}},
                                           {Suit::Diamonds, {980, 560}},
                                           {Suit::Clubs, {320, 170}}};
  for (const auto& [suit, at] : symbols) {
    c.Fill(SuitShape(suit, at, 200, 0.2f), Solid(WithAlpha(kWhite, 0.035f)));
  }
  c.FillAll(Vignette({640, 360}, 900, 620, 0.55f));
  return c;
}

Canvas WoodRailArt() {
  Canvas c(kScreenW, kScreenH);
  Shape outer = RoundRect({4, 4, 1276, 716}, 110);
  // The inner edge lies 46 pixels inside the outer one, and the bevel below depends on that width:
  // change 46 and 23 together.
  Shape inner = Grow(outer, -46);
  Shape rail = outer - inner;
  auto wobble = NoiseOctaves(kScreenW, kScreenH, 90, 3);
  auto fine = NoiseOctaves(kScreenW, kScreenH, 12, 2);
  // The grain follows the rim: rings of the distance to the outer edge, wobbled by noise.
  Paint wood = [&](Vec2 p) {
    // Distances are negative inside a shape, so the sign is flipped: depth runs from 0 at the
    // outer edge to 46 at the inner one.
    float depth = -outer.distance(p);
    // Without noise a ring repeats every 2 * pi / 0.9, about 7 pixels. Scaling and shifting the
    // sine brings it into 0 to 1 for the colour mix.
    float ring = std::sin((depth + ValueNoise::Fractal(wobble, p) * 26) * 0.9f) * 0.5f + 0.5f;
    Color base = Mix(Rgb(0x7A4321), Rgb(0x5A2E14), ring * 0.6f);
    base = Shade(base, (ValueNoise::Fractal(fine, p) - 0.5f) * 0.15f);
    // Rises from 0 to 1 at depth 23 and falls back to 0 at 46, so the shade goes from -0.05 at
    // both edges to 0.17 along the crest.
    float bevel = SmoothStep(0, 23, depth) * (1 - SmoothStep(23, 46, depth));
    return Shade(base, bevel * 0.22f - 0.05f);
  };
  // The shadow comes from a band 40 to 66 pixels in from the outer edge. The rail, filled next,
  // covers its outer part, and the rest falls on the table.
  DropShadow(c, Grow(outer, -40) - Grow(inner, -20), {0, 6}, 10, WithAlpha(kBlack, 0.6f));
  c.Fill(rail, wood);
  c.Fill(Outline(Grow(inner, 7), 3), Solid(WithAlpha(kGold, 0.75f)));
  c.Fill(Outline(Grow(outer, -1.5f), 3), Solid(WithAlpha(Rgb(0x2E1608), 0.9f)));
  c.Fill(Outline(inner, 2), Solid(WithAlpha(Rgb(0x2E1608), 0.9f)));
  return c;
}

Canvas AppIconArt(FontBook& fonts) {
  Canvas c(512, 512);
  Shape tile = RoundRect({0, 0, 512, 512}, 104);
  c.Fill(tile, LinearGradient({0, 0}, {512, 512}, {{0, Rgb(0x4A1C8C)}, {1, Rgb(0x0E6B74)}}));
  c.Fill(tile, RadialGradient({256, 210}, 300, {{0, Rgb(0xFFE9A8, 0.45f)}, {1, Rgb(0xFFE9A8, 0)}}));
  DrawFan(c, fonts, {{Suit::Spades, 1}, {Suit::Diamonds, 13}, {Suit::Hearts, 12}}, {246, 560}, 300,
          260, 0.3f);
  // A golden quill standing beside the fan.
  Shape feather = Feather({350, 440}, {390, 360}, {430, 250}, {478, 110}, 40);
  // The shaft shares the feather's control points and tip but starts lower, at {334, 478}, so the
  // bare quill sticks out below the vane.
  Shape shaft = Stroke(BezierPoints({334, 478}, {390, 360}, {430, 250}, {478, 110}, 40), 4);
  DropShadow(c, feather | shaft, {4, 6}, 7, WithAlpha(kBlack, 0.45f));
  c.Fill(feather, LinearGradient({350, 440}, {478, 110},
                                 {{0, Rgb(0xFFF3C4)}, {0.5f, kGold}, {1, Rgb(0xFFF8E0)}}));
  c.Fill(shaft, Solid(Rgb(0x9A6A12)));
  return c;
}

Canvas GameTileArt(FontBook& fonts, Game game) {
  bool gin = game == Game::Gin;
  Canvas c(400, 260);
  Shape tile = RoundRect({6, 6, 394, 250}, 26);
  Color top = gin ? Rgb(0x13A58F) : Rgb(0x8E4BDB), bottom = gin ? Rgb(0x06564C) : Rgb(0x3F1677);
  DropShadow(c, tile, {0, 4}, 5, WithAlpha(kBlack, 0.45f));
  c.Fill(tile, VerticalGradient(6, 250, top, bottom));
  c.Fill(tile, RadialGradient({110, 40}, 300, 200,
                              {{0, WithAlpha(kWhite, 0.25f)}, {1, WithAlpha(kWhite, 0)}}));
  // The fan has its own canvas so that it can be clipped to the rounded tile without also cutting
  // off the tile's shadow already on `c`.
  Canvas fan(400, 260);
  if (gin) {
    DrawFan(fan, fonts, {{Suit::Hearts, 11}, {Suit::Hearts, 12}, {Suit::Hearts, 13}}, {200, 400},
            290, 150, 0.26f);
  } else {
    DrawFan(fan, fonts,
            {{Suit::Spades, 1}, {Suit::Hearts, 1}, {Suit::Clubs, 1}, {Suit::Diamonds, 1}},
            {200, 410}, 300, 140, 0.2f);
  }
  fan.ClipTo(Rasterize(tile, 400, 260));
  c.Draw(fan, Affine{});
  // Starts fully transparent at 186, so no edge shows across the cards, and darkens downwards to
  // give the title at y = 222 a calm background.
  c.Fill(tile & Box({0, 186, 400, 260}), VerticalGradient(186, 250, WithAlpha(bottom, 0.0f),
                                                          WithAlpha(Shade(bottom, -0.3f), 0.9f)));
  c.Fill(Outline(Grow(tile, -3), 3), Solid(WithAlpha(kGold, 0.9f)));
  DrawOutlinedText(c, fonts, {Face::SansBold, 36, 330}, gin ? "GIN RUMMY" : "HAZARI", {200, 222},
                   VerticalGradient(206, 240, kWhite, Rgb(0xFFE9A0)), Shade(bottom, -0.5f), 3);
  return c;
}

}  // namespace qm::art
