/*
 * Paints the card faces and the back as layers on a Canvas, each fill landing on top of the
 * earlier ones. CardFace and CardBack both start from BlankCard and finish in ClippedToCard, and
 * both of those use CardOutline, so the body and the final cut share one edge. CardFace chooses
 * the ace, the pips or the court panel by rank, then draws the corner index twice, the second time
 * through a half turn about the card centre. PipPositions and RankLabel throw on ranks they have
 * no entry for, which is how a bad rank surfaces.
 */
#include "CardArt.h"

#include <functional>
#include <stdexcept>

#include "Effects.h"

namespace qm::art {
namespace {

constexpr Vec2 kCardCenter{kCardWidth / 2.0f, kCardHeight / 2.0f};
constexpr float kCornerRadius = 14;
constexpr float kPipHeight = 35;
// The columns lie 37 either side of the centre x of 98, and the top and bottom rows 78 either side
// of the centre y of 130. Keep both symmetric, or the card no longer matches itself when turned.
constexpr float kPipColumns[] = {61, 98, 135};
constexpr float kPipTop = 52, kPipBottom = 208;

const Rect kCardRect{0, 0, kCardWidth, kCardHeight};

// Maps (x, y) to (196 - x, 260 - y), so the rank label at (22, 29) lands at (174, 231).
Affine UpsideDown() {
  return Affine::RotateAbout(kCardCenter, kPi);
}

Shape CardOutline() {
  return RoundRect(kCardRect.Inflated(-0.5f), kCornerRadius);
}

Canvas BlankCard() {
  Canvas card(kCardWidth, kCardHeight);
  Shape outline = CardOutline();
  card.Fill(outline, VerticalGradient(0, kCardHeight, Rgb(0xFFFFFF), Rgb(0xF4F2EC)));
  card.Fill(Outline(Grow(outline, -1.0f), 2.0f), Solid(Rgb(0x9C9CA6)));
  return card;
}

// Positions are written for the top left corner; `place` moves label and suit sign together, so
// both corners stay identical.
void DrawCornerIndex(Canvas& card, FontBook& fonts, Suit suit, int rank, const Affine& place) {
  Color ink = SuitColor(suit);
  TextStyle style{Face::SansCondensedBold, 40, 30};
  DrawText(card, fonts, style, RankLabel(rank), {22, 29}, Solid(ink), place);
  card.Fill(Transformed(SuitShape(suit, {22, 63}, 22), place), Solid(ink));
}

void DrawPips(Canvas& card, Suit suit, int rank) {
  // Only ranks 2 to 10 have positions; PipPositions throws for the rest.
  for (Vec2 at : PipPositions(rank)) {
    // Pips below the middle face the other player, as on a printed deck.
    float turn = at.y > kCardCenter.y + 1 ? kPi : 0.0f;
    // The margin of 1 in the test above keeps a pip at the exact middle, y 130, upright.
    card.Fill(SuitShape(suit, at, kPipHeight, turn), Solid(SuitColor(suit)));
  }
}

void DrawAce(Canvas& card, Suit suit) {
  Color ink = SuitColor(suit);
  Shape big = SuitShape(suit, kCardCenter, 104);
  // The shadow goes down before the sign, which then covers all but its soft edge.
  DropShadow(card, big, {0, 2}, 3, WithAlpha(kBlack, 0.18f));
  // The gradient runs from 78 to 182, which is the centre 130 minus and plus half the size of 104.
  card.Fill(big,
            LinearGradient({0, 78}, {0, 182}, {{0, Shade(ink, 0.18f)}, {1, Shade(ink, -0.12f)}}));
}

// Keeps everything outside the rounded corners see-through, whatever was drawn near the edge.
Canvas ClippedToCard(Canvas card) {
  card.ClipTo(Rasterize(CardOutline(), kCardWidth, kCardHeight));
  return card;
}

// Offset from p to the nearest crossing (phase 0) or cell centre (phase 0.5) of a grid of
// lines turned 45 degrees, measured along the grid's own axes.
Vec2 DiagonalGridOffset(Vec2 p, float spacing, float phase) {
  // The result lies between minus and plus half a spacing and is zero where v / spacing + phase
  // has the fraction 0.5. With spacing 16 and phase 0 that is at v = 8, 24 and so on; phase 0.5
  // moves it to 0 and 16, half a cell along.
  auto wrap = [&](float v) {
    float m = std::fmod(v / spacing + phase, 1.0f);
    // fmod keeps the sign of its first argument, so negative values need shifting into [0, 1):
    // -0.25 becomes 0.75.
    if (m < 0) m += 1;
    return (m - 0.5f) * spacing;
  };
  // Scaling the sum and difference by the square root of one half makes this a true rotation, so
  // `spacing` stays in pixels.
  constexpr float kHalfSqrt2 = 0.70710678f;
  return {wrap((p.x + p.y) * kHalfSqrt2), wrap((p.x - p.y) * kHalfSqrt2)};
}

// The back's pattern: a diagonal lattice, a dot on every crossing and a small square in
// every cell.
struct Lattice {
  Shape lines, crossings, cells;
};

// Each function gives a distance that is negative inside the figure. Lines reach 0.8 to either
// side and dots have a radius of 2.6. The lambdas copy `spacing` because they outlive this call.
Lattice BackLattice(float spacing) {
  auto shape = [](std::function<float(Vec2)> d) { return Shape{std::move(d), kCardRect}; };
  return {shape([=](Vec2 p) {
            Vec2 o = DiagonalGridOffset(p, spacing, 0);
            return std::min(std::fabs(o.x), std::fabs(o.y)) - 0.8f;
          }),
          shape([=](Vec2 p) { return Length(DiagonalGridOffset(p, spacing, 0)) - 2.6f; }),
          shape([=](Vec2 p) {
            Vec2 o = DiagonalGridOffset(p, spacing, 0.5f);
            // The larger of the two offsets gives a square along the tilted axes, so it stands on
            // its corner on the card; at spacing 16 it reaches 2.56 from its centre.
            return std::max(std::fabs(o.x), std::fabs(o.y)) - spacing * 0.16f;
          })};
}

}  // namespace

std::string RankLabel(int rank) {
  switch (rank) {
    case 1:
      return "A";
    case 11:
      return "J";
    case 12:
      return "Q";
    case 13:
      return "K";
    default:
      if (rank >= 2 && rank <= 10) return std::to_string(rank);
  }
  // Ranks outside 1 to 13 leave the switch without returning and end here.
  throw std::invalid_argument("rank out of range: " + std::to_string(rank));
}

std::vector<Vec2> PipPositions(int rank) {
  const float left = kPipColumns[0], mid = kPipColumns[1], right = kPipColumns[2];
  const float top = kPipTop, bottom = kPipBottom, center = kCardCenter.y;
  // With rows from 52 to 208 this is 52, giving the 9 and 10 side rows at 52, 104, 156 and 208.
  const float third = (bottom - top) / 3;
  auto sides = [&](std::initializer_list<float> rows) {
    std::vector<Vec2> out;
    for (float y : rows) {
      out.push_back({left, y});
      out.push_back({right, y});
    }
    return out;
  };
  // Extra pips are appended after the side columns, so the seventh pip of a 7, at y 91, is the
  // last in the list.
  auto with = [](std::vector<Vec2> base, std::initializer_list<Vec2> extra) {
    base.insert(base.end(), extra);
    return base;
  };
  switch (rank) {
    case 2:
      return {{mid, top}, {mid, bottom}};
    case 3:
      return {{mid, top}, {mid, center}, {mid, bottom}};
    case 4:
      return sides({top, bottom});
    case 5:
      return with(sides({top, bottom}), {{mid, center}});
    case 6:
      return sides({top, center, bottom});
    case 7:
      return with(sides({top, center, bottom}), {{mid, (top + center) / 2}});
    case 8:
      return with(sides({top, center, bottom}),
                  {{mid, (top + center) / 2}, {mid, (center + bottom) / 2}});
    case 9:
      return with(sides({top, top + third, bottom - third, bottom}), {{mid, center}});
    case 10:
      // The middle pips sit at 78 and 182, halfway between the outer two rows at each end.
      return with(sides({top, top + third, bottom - third, bottom}),
                  {{mid, top + third / 2}, {mid, bottom - third / 2}});
    default:
      throw std::invalid_argument("no pip layout for rank " + std::to_string(rank));
  }
}

// A rank below 1 takes the pip branch and throws in PipPositions; one above 13 takes the court
// branch and throws in RankLabel.
Canvas CardFace(FontBook& fonts, Suit suit, int rank) {
  Canvas card = BlankCard();
  if (rank == 1) {
    DrawAce(card, suit);
  } else if (rank <= 10) {
    DrawPips(card, suit, rank);
  } else {
    DrawCourtPanel(card, fonts, suit, rank);
  }
  DrawCornerIndex(card, fonts, suit, rank, Affine{});
  DrawCornerIndex(card, fonts, suit, rank, UpsideDown());
  return ClippedToCard(std::move(card));
}

Canvas CardBack(FontBook& fonts) {
  Canvas card = BlankCard();
  const Color deep = Rgb(0x17306B), light = Rgb(0x3E63B8), gold = Rgb(0xE2BE62);
  Rect field = kCardRect.Inflated(-9);
  Shape fieldShape = RoundRect(field, 9);
  card.Fill(fieldShape, RadialGradient(kCardCenter, 120, 150,
                                       {{0, Shade(deep, 0.12f)}, {1, Shade(deep, -0.25f)}}));
  // The lattice functions cover the whole card, so each is intersected with this smaller field to
  // leave room for the gold frame.
  Shape inside = Grow(fieldShape, -7);
  Lattice lattice = BackLattice(16);
  card.Fill(lattice.lines & inside, Solid(WithAlpha(light, 0.9f)));
  card.Fill(lattice.cells & inside, Solid(WithAlpha(light, 0.55f)));
  // Dots are painted after the lines so that they sit on top of the crossings.
  card.Fill(lattice.crossings & inside, Solid(WithAlpha(gold, 0.85f)));
  card.Fill(Outline(Grow(fieldShape, -3.5f), 1.6f), Solid(gold));
  card.Fill(Outline(Grow(fieldShape, -7.5f), 1.0f), Solid(WithAlpha(gold, 0.7f)));
  // Central medallion with the house monogram.
  Shape medallion = Ellipse(kCardCenter, 40, 52);
  DropShadow(card, medallion, {0, 2}, 4, WithAlpha(kBlack, 0.5f));
  card.Fill(medallion, RadialGradient(kCardCenter + Vec2{0, -12}, 50, 62,
                                      {{0, Shade(deep, 0.2f)}, {1, Shade(deep, -0.2f)}}));
  card.Fill(Outline(medallion, 3.0f), Solid(gold));
  card.Fill(Outline(Grow(medallion, -6), 1.0f), Solid(WithAlpha(gold, 0.8f)));
  DrawText(card, fonts, {Face::SerifBold, 64}, "Q", kCardCenter,
           LinearGradient({0, 105}, {0, 155}, {{0, Rgb(0xF8E3A0)}, {1, Rgb(0xC9962E)}}));
  return ClippedToCard(std::move(card));
}

}  // namespace qm::art
