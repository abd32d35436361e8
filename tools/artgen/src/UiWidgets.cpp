// Widgets stay greyscale so the UI can tint them: white top, light grey bottom.
#include "Effects.h"
#include "UiArt.h"

namespace qm::art {
namespace {

// Neutral tones shared by the raised widgets; the edge colour also frames the input box.
const Color kWidgetTop = Rgb(0xFFFFFF);
const Color kWidgetBottom = Rgb(0xD9DDE3);
const Color kWidgetEdge = Rgb(0xAEB4BE);

// A raised surface: soft shadow, vertical gradient, thin edge, highlight along the top and a
// darker lip along the bottom for the bevel.
void DrawRaised(Canvas& c, const Shape& s, float shadowBlur, float shadowDrop) {
  // All bands below are fractions of these bounds, so the same bevel fits any shape. For bounds
  // from y = 5 to 85, the gloss ends at 41, the top highlight at 29, and the dark lip starts at
  // 65.
  const Rect& r = s.bounds;
  DropShadow(c, s, {0, shadowDrop}, shadowBlur, WithAlpha(kBlack, 0.35f));
  // One pixel larger than the surface painted over it, so only a thin edge remains.
  c.Fill(Grow(s, 1), Solid(kWidgetEdge));
  c.Fill(s, VerticalGradient(r.y0, r.y1, kWidgetTop, kWidgetBottom));
  float upper = r.y0 + r.Height() * 0.45f;
  // The gloss stays 2 pixels inside the shape and fades to nothing at `upper`, so its lower end
  // leaves no visible line.
  c.Fill(Grow(s, -2) & Box({r.x0, r.y0, r.x1, upper}),
         VerticalGradient(r.y0, upper, WithAlpha(kWhite, 0.7f), WithAlpha(kWhite, 0.0f)));
  c.Fill(Outline(Grow(s, -1.5f), 2) & Box({r.x0, r.y0, r.x1, r.y0 + r.Height() * 0.3f}),
         Solid(WithAlpha(kWhite, 0.95f)));
  c.Fill(Outline(Grow(s, -1.5f), 3) & Box({r.x0, r.y1 - r.Height() * 0.25f, r.x1, r.y1}),
         Solid(WithAlpha(Rgb(0x8E95A0), 0.5f)));
}

}  // namespace

Canvas ButtonArt() {
  Canvas c(256, 96);
  // The shape leaves 5 rows free above but 11 below, where the dropped and blurred shadow needs
  // the room.
  DrawRaised(c, RoundRect({6, 5, 250, 85}, 24), 3, 3);
  return c;
}

Canvas RoundButtonArt() {
  Canvas c(128, 128);
  DrawRaised(c, Circle({64, 62}, 56), 3, 3);
  return c;
}

// Flatter than DrawRaised would make it: no gloss or lip, and a weaker gradient, so that content
// on the panel stays easy to read.
Canvas PanelArt() {
  Canvas c(512, 384);
  Shape panel = RoundRect({14, 10, 498, 366}, 28);
  DropShadow(c, panel, {0, 6}, 6, WithAlpha(kBlack, 0.35f));
  c.Fill(Grow(panel, 1), Solid(Rgb(0xC9CED6)));
  c.Fill(panel, VerticalGradient(10, 366, Rgb(0xFFFFFF), Rgb(0xF0F2F5)));
  return c;
}

Canvas BadgeArt() {
  Canvas c(48, 48);
  Vec2 center{24, 24};
  DropShadow(c, Circle(center, 20), {0, 1.5f}, 1.5f, WithAlpha(kBlack, 0.4f));
  // White reaches radius 21 and the red on top only 18, which leaves a 3-pixel white border.
  c.Fill(Circle(center, 21), Solid(kWhite));
  c.Fill(Circle(center, 18),
         RadialGradient({21, 17}, 22, {{0, Rgb(0xFF6B6B)}, {1, Rgb(0xD3121B)}}));
  c.Fill(Ellipse({24, 15}, 10, 5), Solid(WithAlpha(kWhite, 0.35f)));
  return c;
}

Canvas SliderTrackArt() {
  Canvas c(400, 28);
  Shape track = RoundRect({3, 5, 397, 23}, 9);
  c.Fill(Grow(track, 1.5f), Solid(WithAlpha(kWhite, 0.6f)));
  // Runs from dark to light, the reverse of the raised widgets, so the groove seems to be pressed
  // in.
  c.Fill(track, VerticalGradient(5, 23, Rgb(0x9EA5B0), Rgb(0xD3D7DE)));
  // Inner shadow along the top makes the groove look sunk in.
  c.Fill(Outline(Grow(track, -1), 2) & Box({0, 0, 400, 12}), Solid(WithAlpha(Rgb(0x5B6270), 0.6f)));
  return c;
}

Canvas SliderKnobArt() {
  Canvas c(64, 64);
  DrawRaised(c, Circle({32, 31}, 26), 2.5f, 2.5f);
  c.Fill(Ring({32, 31}, 9, 2), Solid(WithAlpha(Rgb(0x9AA1AC), 0.8f)));
  return c;
}

Canvas InputBoxArt() {
  Canvas c(400, 72);
  Shape box = RoundRect({3, 3, 397, 69}, 14);
  c.Fill(Grow(box, 0.5f), Solid(kWidgetEdge));
  // The edge colour extends 0.5 outside the box and the white starts 2 inside it, giving a border
  // 2.5 pixels wide.
  c.Fill(Grow(box, -2), Solid(kWhite));
  c.Fill(Grow(box, -2) & Box({0, 0, 400, 20}),
         VerticalGradient(4, 20, WithAlpha(Rgb(0x7D8591), 0.25f), WithAlpha(Rgb(0x7D8591), 0)));
  return c;
}

Canvas GlowArt() {
  Canvas c(256, 256);
  // The circle touches the canvas edges, but its opacity has dropped to 0 there, so the glow shows
  // no rim. The early, steep stops keep the brightness near the centre.
  c.Fill(Circle({128, 128}, 128), RadialGradient({128, 128}, 128,
                                                 {{0, WithAlpha(kWhite, 0.95f)},
                                                  {0.25f, WithAlpha(kWhite, 0.6f)},
                                                  {0.6f, WithAlpha(kWhite, 0.15f)},
                                                  {1, WithAlpha(kWhite, 0)}}));
  return c;
}

Canvas TurnRingArt() {
  Canvas c(288, 112);
  const Shape frame = RoundRect({12, 12, 276, 100}, 22);
  // The halo is built from the outside in: the widest and faintest band first, a stronger one over
  // it, and the solid frame last so that it stays crisp.
  c.Fill(Outline(Grow(frame, 5), 7), Solid(WithAlpha(kWhite, 0.25f)));
  c.Fill(Outline(Grow(frame, 2), 5), Solid(WithAlpha(kWhite, 0.5f)));
  c.Fill(Outline(frame, 4), Solid(kWhite));
  return c;
}

}  // namespace qm::art
