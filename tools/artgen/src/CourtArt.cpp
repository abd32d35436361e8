// Court cards: a framed panel with a double-headed bust, as printed decks have, so the card
// reads the same from both ends. Headwear and the held item tell the rank apart at a glance:
// crown and sceptre for the king, tiara and rose for the queen, feathered cap and sword for
// the jack.
#include "CardArt.h"
#include "Effects.h"

namespace qm::art {
namespace {

constexpr float kMidX = kCardWidth / 2.0f;
constexpr float kMidY = kCardHeight / 2.0f;
// The panel is centred on (98, 130), the point the figure is turned about, so it maps onto itself
// under the half turn.
const Rect kPanel{44, 16, 152, 244};

// PaletteFor fills this by position, so the order of the fields must match its lists.
struct CourtPalette {
  Color robe;
  Color accent;  // lining, collar and feather
  Color jewel;
  Color bloom;
  Color panelTop;
  Color panelBottom;
  Color hair;
};

const Color kGold = Rgb(0xE3B341);
const Color kGoldDark = Rgb(0xA87A1C);
const Color kSkin = Rgb(0xF6D2AE);
const Color kInk = Rgb(0x2A2024);

// Hair depends on the rank alone, the other colours on the suit alone.
CourtPalette PaletteFor(Suit suit, int rank) {
  Color hair = rank == 13 ? Rgb(0xD9D4CC) : (rank == 12 ? Rgb(0x7A4A22) : Rgb(0x4A3322));
  switch (suit) {
    case Suit::Hearts:
      return {Rgb(0xC8102E), Rgb(0xF2F2F2), Rgb(0x2E6FB8), Rgb(0xE8506A),
              Rgb(0xFDECEC), Rgb(0xF5C7C9), hair};
    case Suit::Diamonds:
      return {Rgb(0xD9481F), Rgb(0x2E6FB8), Rgb(0x2E6FB8), Rgb(0xF08A3C),
              Rgb(0xFFF1E4), Rgb(0xF8D2B8), hair};
    case Suit::Spades:
      return {Rgb(0x1F2B4A), Rgb(0x5C86D6), Rgb(0x5C86D6), Rgb(0x6E8FE0),
              Rgb(0xE9EEF8), Rgb(0xC5D0E6), hair};
    case Suit::Clubs:
      return {Rgb(0x1E2A22), Rgb(0x3E9A5C), Rgb(0x3E9A5C), Rgb(0xF2D34F),
              Rgb(0xEAF4EC), Rgb(0xC3DDC9), hair};
  }
  // Reached only for a value outside the four suits; every colour then has zero alpha.
  return {};
}

// `top` and `bottom` are canvas positions, not relative to a shape, so callers pass the extent of
// the part they fill. Without that a small part would show just one tone of the gradient.
Paint Metal(float top, float bottom) {
  return LinearGradient({0, top}, {0, bottom},
                        {{0, Rgb(0xFBE7A1)}, {0.45f, kGold}, {1, kGoldDark}});
}

// The contour is a grown ink copy painted underneath, so it adds `line` pixels outside the shape.
// Parts joined with | before the call get one contour around them all, with no ink where they
// meet. A translucent paint would let the ink show through.
void FillOutlined(Canvas& c, const Shape& s, const Paint& paint, float line = 1.4f) {
  c.Fill(Grow(s, line), Solid(WithAlpha(kInk, 0.9f)));
  c.Fill(s, paint);
}

void DrawRobe(Canvas& c, const CourtPalette& pal, int rank) {
  // This spans x from 38 to 158, wider than the panel, and runs below the fold at y 130;
  // DrawCourtPanel clips off the excess.
  Shape shoulders = Ellipse({kMidX, 142}, 60, 40);
  FillOutlined(c, shoulders,
               LinearGradient({0, 100}, {0, 130},
                              {{0, Shade(pal.robe, 0.15f)}, {1, Shade(pal.robe, -0.2f)}}));
  c.Fill(Outline(Grow(shoulders, -3), 3.5f) & Box({0, 0, kCardWidth, 128}), Metal(100, 130));
  // The front panel of the robe: ermine for the king, the accent colour otherwise.
  Shape front = Polygon({{kMidX - 9, 104}, {kMidX + 9, 104}, {kMidX + 14, 132}, {kMidX - 14, 132}});
  Color frontColor = rank == 13 ? Rgb(0xFAFAF5) : pal.accent;
  FillOutlined(c, front, Solid(frontColor), 1.0f);
  if (rank == 13) {
    for (float y : {112.0f, 124.0f}) c.Fill(Ellipse({kMidX, y}, 1.6f, 2.6f), Solid(kInk));
  }
  Shape collar = Polygon({{kMidX - 14, 98}, {kMidX + 14, 98}, {kMidX, 112}});
  // The collar comes after the front panel because it covers that panel's top edge at y 104.
  FillOutlined(c, collar, Solid(rank == 12 ? Rgb(0xFFFFFF) : kGold), 1.0f);
}

// Must run before DrawRobe and DrawHead, which cover its middle. The king gets nothing here; his
// hair colour appears in DrawBeard.
void DrawHairBehind(Canvas& c, const CourtPalette& pal, int rank) {
  if (rank == 12) {
    // Long hair falling to the shoulders.
    FillOutlined(c, Ellipse({kMidX, 86}, 23, 27) | RoundRect({kMidX - 23, 80, kMidX + 23, 112}, 8),
                 Solid(pal.hair));
  } else if (rank == 11) {
    FillOutlined(c, Ellipse({kMidX, 80}, 19, 18), Solid(pal.hair));
  }
}

void DrawHead(Canvas& c) {
  // The neck reaches up to y 86, while the head ends at 93, so painting the head second hides the
  // join.
  FillOutlined(c, Box({kMidX - 6, 86, kMidX + 6, 100}), Solid(Shade(kSkin, -0.1f)), 1.0f);
  Shape head = Ellipse({kMidX, 76}, 15, 17);
  FillOutlined(
      c, head,
      RadialGradient({kMidX - 4, 70}, 20, {{0, Shade(kSkin, 0.3f)}, {1, Shade(kSkin, -0.08f)}}));
  for (float dx : {-5.5f, 5.5f}) {
    c.Fill(Ellipse({kMidX + dx, 75}, 1.8f, 2.2f), Solid(kInk));
    c.Fill(Stroke({{kMidX + dx - 3, 70.5f}, {kMidX + dx + 3, 70}}, 1.3f),
           Solid(WithAlpha(kInk, 0.8f)));
    c.Fill(Circle({kMidX + dx * 1.45f, 82}, 3), Solid(WithAlpha(Rgb(0xF08080), 0.35f)));
  }
  c.Fill(Stroke({{kMidX, 76}, {kMidX - 1.5f, 81}, {kMidX + 1, 81.5f}}, 1.1f),
         Solid(WithAlpha(kInk, 0.6f)));
  c.Fill(Stroke(ArcPoints({kMidX, 82}, 5, 0.35f, kPi - 0.35f, 10), 1.5f), Solid(Rgb(0xA8323C)));
}

void DrawBeard(Canvas& c, const CourtPalette& pal) {
  // The second ellipse, spanning y 71 to 87, is cut out of the first to keep the beard off the
  // middle of the face. What remains is a crescent around the chin, ending at y 100.
  Shape beard = Ellipse({kMidX, 88}, 13, 12) - Ellipse({kMidX, 79}, 12, 8);
  FillOutlined(c, beard, Solid(pal.hair), 1.0f);
  // Two mirrored strokes meet at (kMidX, 83) and are joined, so no ink line parts them.
  Shape moustache =
      TaperedStroke(
          BezierPoints({kMidX - 10, 85}, {kMidX - 6, 80}, {kMidX - 2, 82}, {kMidX, 83}, 8), 1, 4) |
      TaperedStroke(
          BezierPoints({kMidX + 10, 85}, {kMidX + 6, 80}, {kMidX + 2, 82}, {kMidX, 83}, 8), 1, 4);
  FillOutlined(c, moustache, Solid(pal.hair), 0.8f);
}

void DrawCrown(Canvas& c, const CourtPalette& pal) {
  std::vector<Vec2> outline{{kMidX - 18, 62}, {kMidX - 20, 40}, {kMidX - 10, 51}, {kMidX, 34},
                            {kMidX + 10, 51}, {kMidX + 20, 40}, {kMidX + 18, 62}};
  FillOutlined(c, Polygon(outline), Metal(34, 62));
  // Each ball is centred one pixel above its point of the crown.
  for (Vec2 tip : {Vec2{kMidX - 20, 39}, Vec2{kMidX, 33}, Vec2{kMidX + 20, 39}}) {
    FillOutlined(c, Circle(tip, 3.2f), Metal(tip.y - 3, tip.y + 3), 1.0f);
  }
  // The band runs to y 63 and so covers the crown's lower edge at 62; the jewels sit at 59.5, its
  // middle.
  FillOutlined(c, RoundRect({kMidX - 19, 56, kMidX + 19, 63}, 2), Metal(56, 63), 1.0f);
  c.Fill(Ellipse({kMidX, 59.5f}, 3.2f, 2.6f), Solid(pal.jewel));
  for (float dx : {-11.0f, 11.0f}) c.Fill(Circle({kMidX + dx, 59.5f}, 1.8f), Solid(pal.robe));
}

void DrawTiara(Canvas& c, const CourtPalette& pal) {
  Shape band = Stroke(ArcPoints({kMidX, 76}, 16, kPi * 1.15f, kPi * 1.85f, 16), 3.2f);
  // The box cuts the star off below y 62, leaving the upper spikes to rise from the band.
  Shape spikes = Polygon(StarPoints({kMidX, 57}, 5, 11, 4.5f, 0)) & Box({0, 0, kCardWidth, 62});
  FillOutlined(c, band | spikes, Metal(44, 64), 1.0f);
  FillOutlined(c, Circle({kMidX, 53.5f}, 3.4f), Solid(pal.robe), 0.9f);
  for (float dx : {-11.0f, 11.0f}) c.Fill(Circle({kMidX + dx, 62}, 1.8f), Solid(pal.accent));
}

void DrawRose(Canvas& c, const CourtPalette& pal) {
  Vec2 bloom{68, 100};
  // The stem ends at the bloom's centre and is painted first, so the petals hide its tip.
  c.Fill(Stroke(BezierPoints({74, 128}, {72, 118}, {70, 110}, bloom, 10), 2.2f),
         Solid(Rgb(0x2F7D3A)));
  c.Fill(Ellipse({76, 116}, 5, 2.5f), Solid(Rgb(0x3C9A48)));
  Color petal = pal.bloom;
  Shape petals = Circle(bloom, 5);
  // Five circles at steps of 72 degrees are merged with the centre one, giving the flower a single
  // contour.
  for (int i = 0; i < 5; ++i)
    petals = petals | Circle(bloom + Polar(5.5f, kPi * 2 * i / 5 - kPi / 2), 4.5f);
  FillOutlined(c, petals, Solid(petal), 1.0f);
  c.Fill(Stroke(ArcPoints(bloom, 3, 0, kPi * 1.6f, 12), 1.0f), Solid(Shade(petal, -0.4f)));
}

void DrawCap(Canvas& c, const CourtPalette& pal) {
  Vec2 tip{kMidX + 6, 41};
  // A plume sweeping back from the cap, away from the sword side.
  auto vein =
      BezierPoints({kMidX - 6, 56}, {kMidX - 13, 46}, {kMidX - 15, 32}, {kMidX - 21, 20}, 20);
  // The profile is 1 at both ends and peaks at 13 where t is about 0.37, since 0.37 to the power
  // 0.7 is about 0.5. The plume is therefore fullest nearer the cap, where the curve starts.
  Shape plume =
      VariableStroke(vein, [](float t) { return 12 * std::sin(kPi * std::pow(t, 0.7f)) + 1; });
  FillOutlined(c, plume, Solid(pal.accent), 1.0f);
  c.Fill(Stroke(vein, 1.0f), Solid(WithAlpha(Shade(pal.accent, -0.5f), 0.7f)));
  // Cutting the ellipse at y 62 gives the cap a flat lower edge, and the cap then covers the root
  // of the plume.
  Shape cap = Ellipse({kMidX - 2, 58}, 21, 10) - Box({0, 62, kCardWidth, kCardHeight});
  Shape crownOfCap = Ellipse({kMidX + 2, 52}, 15, 11);
  FillOutlined(c, crownOfCap | cap,
               LinearGradient({0, 42}, {0, 64},
                              {{0, Shade(pal.robe, 0.25f)}, {1, Shade(pal.robe, -0.15f)}}));
  c.Fill(Stroke({{kMidX - 20, 60}, {kMidX + 18, 60}}, 2.6f), Metal(58, 62));
  c.Fill(Circle(tip, 2.4f), Metal(tip.y - 2, tip.y + 2));
}

void DrawSword(Canvas& c) {
  const float x = 130;
  Shape blade =
      Polygon({{x - 2.6f, 108}, {x + 2.6f, 108}, {x + 2.6f, 44}, {x, 38}, {x - 2.6f, 44}});
  FillOutlined(c, blade,
               LinearGradient({x - 3, 0}, {x + 3, 0}, {{0, Rgb(0xF4F6FA)}, {1, Rgb(0x9AA3B2)}}),
               1.0f);
  // The guard, from y 106 to 111, overlaps the foot of the blade at 108 and hides its end.
  FillOutlined(c, RoundRect({x - 11, 106, x + 11, 111}, 2.5f), Metal(106, 111), 1.0f);
  FillOutlined(c, Box({x - 2.2f, 111, x + 2.2f, 124}), Solid(Rgb(0x5B3A22)), 1.0f);
  FillOutlined(c, Circle({x, 127}, 3.2f), Metal(124, 130), 1.0f);
}

void DrawSceptre(Canvas& c, const CourtPalette& pal) {
  const float x = 130;
  FillOutlined(c, RoundRect({x - 2.4f, 66, x + 2.4f, 128}, 1.2f), Metal(66, 128), 1.0f);
  // The orb's lower edge at 66.5 overlaps the shaft's top at 66, so there is no gap between them.
  FillOutlined(c, Circle({x, 60}, 6.5f), Metal(53, 67), 1.0f);
  c.Fill(Stroke({{x, 50}, {x, 46}}, 2.2f) | Stroke({{x - 2.5f, 48}, {x + 2.5f, 48}}, 2.2f),
         Solid(kGoldDark));
  c.Fill(Circle({x - 2, 58}, 1.8f), Solid(WithAlpha(kWhite, 0.8f)));
  c.Fill(RoundRect({x - 5, 80, x + 5, 84}, 1.5f), Solid(pal.robe));
}

// Paints from back to front: held weapon or sceptre, hair, robe, head, then headwear and the
// queen's rose. Only what lies above y 130 survives the caller's clip, so details belong above
// that line.
void DrawHalfFigure(Canvas& c, FontBook& fonts, Suit suit, int rank) {
  CourtPalette pal = PaletteFor(suit, rank);
  if (rank == 11) DrawSword(c);
  if (rank == 13) DrawSceptre(c, pal);
  DrawHairBehind(c, pal, rank);
  DrawRobe(c, pal, rank);
  DrawHead(c);
  if (rank == 13) {
    DrawBeard(c, pal);
    DrawCrown(c, pal);
  } else if (rank == 12) {
    DrawTiara(c, pal);
    DrawRose(c, pal);
  } else {
    DrawCap(c, pal);
  }
  Color ink = SuitColor(suit);
  DrawText(c, fonts, {Face::SerifBold, 30}, RankLabel(rank), {61, 36}, Solid(ink));
  c.Fill(SuitShape(suit, {61, 60}, 16), Solid(ink));
}

}  // namespace

void DrawCourtPanel(Canvas& card, FontBook& fonts, Suit suit, int rank) {
  CourtPalette pal = PaletteFor(suit, rank);
  Shape panel = RoundRect(kPanel, 6);
  // The panel has the same colour at both ends and its darkest in the middle, so the background
  // also reads the same when turned.
  card.Fill(panel, LinearGradient({0, kPanel.y0}, {0, kPanel.y1},
                                  {{0, pal.panelTop}, {0.5f, pal.panelBottom}, {1, pal.panelTop}}));

  // The figure gets a transparent canvas of its own, so it can be clipped without touching the
  // card and drawn twice.
  Canvas half(kCardWidth, kCardHeight);
  DrawHalfFigure(half, fonts, suit, rank);
  // Cutting at y 130 stops the two halves from overlapping. ClipTo needs a mask of the canvas
  // size, hence the full card dimensions.
  half.ClipTo(Rasterize(Grow(panel, -2) & Box({0, 0, kCardWidth, kMidY}), kCardWidth, kCardHeight));
  card.Draw(half, Affine{});
  // The half turn takes the panel's own label from (61, 36) to (135, 224).
  card.Draw(half, Affine::RotateAbout({kMidX, kMidY}, kPi));

  // This bar hides the seam where the halves meet, and the frames that follow cover the clipped
  // outer edge, so all of them must come after the figures.
  card.Fill(Stroke({{kPanel.x0 + 3, kMidY}, {kPanel.x1 - 3, kMidY}}, 1.6f), Solid(kGoldDark));
  card.Fill(Outline(panel, 3.0f), Metal(kPanel.y0, kPanel.y1));
  card.Fill(Outline(Grow(panel, 1.5f), 1.0f), Solid(WithAlpha(kInk, 0.8f)));
  card.Fill(Outline(Grow(panel, -3.5f), 0.9f), Solid(WithAlpha(SuitColor(suit), 0.6f)));
}

}  // namespace qm::art
