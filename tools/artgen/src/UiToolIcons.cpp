// Glyphs of the profile and settings screens: white shapes a tint colours entirely, 96 x 96.
#include <stdexcept>

#include "UiArt.h"

namespace qm::art {
namespace {

Shape CloseGlyph() {
  return Stroke({{24, 24}, {72, 72}}, 12) | Stroke({{72, 24}, {24, 72}}, 12);
}

Shape SoundGlyph() {
  // The cone starts at x = 26, inside the box that ends at 30, so the two join without a gap.
  Shape body = RoundRect({10, 36, 30, 60}, 3) | Polygon({{26, 36}, {50, 16}, {50, 80}, {26, 60}});
  // Both arcs are centred on the cone's mouth at x = 50 and open symmetrically about angle 0,
  // which points right.
  Shape waves = Stroke(ArcPoints({50, 48}, 16, -0.9f, 0.9f), 6) |
                Stroke(ArcPoints({50, 48}, 30, -0.85f, 0.85f), 6);
  return Grow(body, 1) | waves;
}

Shape VibrateGlyph() {
  Shape phone = Outline(RoundRect({32, 12, 64, 84}, 7), 7) | Circle({48, 73}, 4);
  // `dir` picks the side to which the kinks point. From x = 20 they reach out to 12 and from 76 to
  // 84, mirror images about the centre line at 48.
  auto zigzag = [](float x, float dir) {
    return Stroke({{x, 30}, {x + 8 * dir, 38}, {x, 48}, {x + 8 * dir, 58}, {x, 66}}, 5);
  };
  return phone | zigzag(20, -1) | zigzag(76, 1);
}

Shape HelpGlyph() {
  // The arc starts just past the left, runs over the top and ends at the lower right. Joining {48,
  // 56} to the same path makes the stem one continuous stroke with the curve.
  Shape hook = Stroke(Joined(ArcPoints({48, 34}, 16, kPi * 1.05f, kPi * 2.35f), {{48, 56}}), 11);
  return hook | Circle({48, 77}, 7);
}

Shape PlayGamesGlyph() {
  Shape pad = RoundRect({8, 28, 88, 74}, 22);
  Shape cross = RoundRect({22, 47, 42, 55}, 2) | RoundRect({28, 41, 36, 61}, 2);
  Shape buttons = Circle({62, 46}, 5) | Circle({72, 56}, 5);
  // The controls are cut out as holes, each enlarged by 1 pixel to stay readable at small sizes.
  return pad - Grow(cross, 1) - Grow(buttons, 1);
}

Shape CameraGlyph() {
  Shape body = RoundRect({8, 28, 88, 80}, 10) | RoundRect({32, 18, 64, 34}, 5);
  // The wide circle is removed before the small one is added, leaving a clear ring from radius 10
  // to 18. In the other order the lens would be erased.
  return (body - Circle({48, 54}, 18)) | Circle({48, 54}, 10);
}

Shape GalleryGlyph() {
  Shape frame = Outline(RoundRect({10, 16, 86, 80}, 8), 7);
  Shape hills = Polygon({{16, 74}, {38, 46}, {54, 64}, {64, 54}, {80, 74}});
  return frame | Grow(hills, 1) | Circle({64, 34}, 8);
}

Shape EditGlyph() {
  Shape pencil = Stroke({{26, 70}, {68, 28}}, 16);
  Shape tip = Polygon({{14, 82}, {20, 62}, {34, 76}});
  // The cut crosses the shaft at a right angle to set off the pencil's end. It applies to the
  // shaft alone, before the tip is joined on.
  return (pencil - Stroke({{58, 26}, {70, 38}}, 3)) | tip;
}

// Three quarters of a ring with a round head: it reads as turning when rotated.
Shape SpinnerGlyph() {
  // The arc covers angles 0 to 270 degrees, and the head sits at its start, {82, 48}. Its radius
  // of 8 exceeds half the stroke width, so it stands out as a knob.
  return Stroke(ArcPoints({48, 48}, 34, 0, kPi * 1.5f, 36), 10) |
         Circle(Vec2{48, 48} + Polar(34, 0), 8);
}

// Every ToolGlyph needs a case here; a value without one ends in the exception instead of an empty
// icon.
Shape ToolGlyphShape(ToolGlyph glyph) {
  switch (glyph) {
    case ToolGlyph::Close:
      return CloseGlyph();
    case ToolGlyph::Sound:
      return SoundGlyph();
    case ToolGlyph::Vibrate:
      return VibrateGlyph();
    case ToolGlyph::Help:
      return HelpGlyph();
    case ToolGlyph::PlayGames:
      return PlayGamesGlyph();
    case ToolGlyph::Camera:
      return CameraGlyph();
    case ToolGlyph::Gallery:
      return GalleryGlyph();
    case ToolGlyph::Edit:
      return EditGlyph();
    case ToolGlyph::Spinner:
      return SpinnerGlyph();
  }
  throw std::logic_error("unknown tool glyph");
}

}  // namespace

Canvas ToolIconArt(ToolGlyph glyph) {
  Canvas c(96, 96);
  c.Fill(ToolGlyphShape(glyph), Solid(kWhite));
  return c;
}

}  // namespace qm::art
