/*
 * Paints the robot avatars and the default profile picture from shapes and paints, in fixed
 * coordinates for a 256-pixel square. RobotAvatar takes a row of kLooks, paints the background
 * disc on one canvas and the robot on a second, transparent one, and FinishDisc clips the robot,
 * lays it over the disc with a shadow and adds the rim. Later fills cover earlier ones, so the
 * order of the drawing calls decides what is in front: body, then the parts around the head, the
 * head and at last the face.
 */
#include "Avatars.h"

#include <optional>
#include <stdexcept>

#include "Effects.h"

namespace qm::art {
namespace {

// A new value in these lists needs a case in the matching switch. HeadShape throws for a head it
// doesn't know; the switches for eyes, mouth and top would just draw nothing.
enum class Head { Square, Round, Wide, Tall, Hex, Dome };
enum class Eyes { Round, Visor, Cyclops, Led, Happy, Goggles };
enum class Mouth { Smile, Grille, Open, Teeth, Oh, Wave };
enum class Top { Ball, Twin, Knob, Spring, Ears, Bulb };

// One robot's recipe. The background colours the disc, the body the neck, torso and head, and the
// accent the small parts: antenna, bolts, panel lights, coloured eyes and the ink of screen faces.
struct RobotLook {
  uint32_t background;
  uint32_t body;
  uint32_t accent;
  Head head;
  Eyes eyes;
  Mouth mouth;
  Top top;
};

// Every column differs between neighbours, so no two robots share more than a trait or two.
constexpr RobotLook kLooks[kAvatarCount] = {
    {0x4FA3E0, 0xE9EDF3, 0xFF8A3D, Head::Square, Eyes::Round, Mouth::Smile, Top::Ball},
    {0xF2716B, 0xFFF1D6, 0x22A89C, Head::Round, Eyes::Visor, Mouth::Grille, Top::Twin},
    {0x4CC38F, 0xB8C4D2, 0xE8434F, Head::Wide, Eyes::Cyclops, Mouth::Open, Top::Knob},
    {0x8C6AD8, 0xF6F6FB, 0xFFC23C, Head::Tall, Eyes::Led, Mouth::Teeth, Top::Spring},
    {0xF5B041, 0x3AAFA9, 0xFFFFFF, Head::Hex, Eyes::Happy, Mouth::Oh, Top::Ears},
    {0x34495E, 0xF39C4A, 0x6FE3FF, Head::Dome, Eyes::Goggles, Mouth::Wave, Top::Bulb},
    {0xF78FB3, 0xD9CCF7, 0x3D7BE0, Head::Round, Eyes::Happy, Mouth::Smile, Top::Spring},
    {0x2FB7C9, 0xFFE066, 0xE8434F, Head::Square, Eyes::Cyclops, Mouth::Teeth, Top::Twin},
    {0xA3D65C, 0x5D6D7E, 0x9CFF6B, Head::Tall, Eyes::Visor, Mouth::Wave, Top::Ball},
    {0xE57B3C, 0xEFEFEF, 0x8E44AD, Head::Wide, Eyes::Goggles, Mouth::Oh, Top::Ears},
    {0x5C6BC0, 0xFF9BB0, 0xFFF176, Head::Hex, Eyes::Round, Mouth::Open, Top::Bulb},
    {0x26A69A, 0xCFD8DC, 0x64C8FF, Head::Dome, Eyes::Led, Mouth::Smile, Top::Knob},
};

constexpr Vec2 kCenter{kAvatarSize / 2.0f, kAvatarSize / 2.0f};
// Leaves 4 pixels between the disc and each side of the picture.
constexpr float kDiscRadius = 124;
// The face is laid out around x = 128, with paired eyes at 103 and 153. These values are shared by
// all heads, so a new head shape has to leave room for them.
constexpr float kEyeY = 116, kEyeDx = 25, kMouthY = 150;
const Color kFaceInk = Rgb(0x263040);
const Color kScreen = Rgb(0x1C2431);

// All heads are centred on x = 128. DrawHead hangs the bolts, top and highlight on the bounds of
// the returned shape, so they follow a change made here.
Shape HeadShape(Head head) {
  switch (head) {
    case Head::Square:
      return RoundRect({68, 70, 188, 178}, 24);
    case Head::Round:
      return Circle({128, 124}, 60);
    case Head::Wide:
      return RoundRect({54, 80, 202, 172}, 32);
    case Head::Tall:
      return RoundRect({80, 60, 176, 182}, 34);
    case Head::Hex:
      // A three-pointed star with both radii at 54 has six corners at equal distance: a hexagon,
      // which is then grown by 8.
      return Grow(Polygon(StarPoints({128, 124}, 3, 54, 54, kPi / 6)), 8);
    case Head::Dome:
      // The circle is cut off at y = 126 and the box starts at 112, so the two overlap by 14
      // pixels and leave no seam. Both are 120 wide, so the sides line up.
      return (Circle({128, 124}, 60) & Box({0, 0, 256, 126})) | RoundRect({68, 112, 188, 180}, 16);
  }
  throw std::logic_error("unknown head");
}

// DrawHead uses this to choose the dark screen and DrawMouth to choose a bright ink. Both must ask
// the same question, or a dark mouth could land on a dark screen.
bool HasScreenFace(Eyes eyes) {
  return eyes == Eyes::Visor || eyes == Eyes::Led;
}

// The gradient runs from the top left corner to a point 30% along the bottom edge, which tilts the
// light: for x from 68 to 188 it ends at 0.3 * 188 + 0.7 * 68 = 104.
Paint BodyPaint(Color body, const Rect& r) {
  return LinearGradient({r.x0, r.y0}, {r.x1 * 0.3f + r.x0 * 0.7f, r.y1},
                        {{0, Shade(body, 0.35f)}, {1, Shade(body, -0.08f)}});
}

// The border is a larger copy in the edge colour under the shape, so it lies wholly outside and
// the shape keeps its size. A translucent paint would let the edge colour show through.
void FillInked(Canvas& c, const Shape& s, const Paint& paint, Color edge, float line = 3) {
  c.Fill(Grow(s, line), Solid(edge));
  c.Fill(s, paint);
}

// Draw it before the shape that shines: the halo also covers the middle, which the shape then
// paints over.
void Glow(Canvas& c, const Shape& s, Color color, float blur) {
  SoftFill(c, Rasterize(Grow(s, 2), c.Width(), c.Height()), {}, blur,
           Solid(WithAlpha(color, 0.8f)));
}

// headTop is the y of the head's upper edge. The parts reach a few pixels below it, and DrawHead
// paints the head afterwards to hide the joints: at headTop 70 the single stem runs from y = 74 up
// to 40.
void DrawTop(Canvas& c, const RobotLook& look, float headTop) {
  Color body = Rgb(look.body), accent = Rgb(look.accent), edge = Shade(body, -0.55f);
  // The stem comes first so that the ball covers its end.
  auto ballOnStem = [&](Vec2 base, Vec2 tip) {
    FillInked(c, Stroke({base, tip}, 5), Solid(Shade(body, -0.25f)), edge, 2);
    FillInked(c, Circle(tip, 10),
              RadialGradient(tip + Vec2{-3, -3}, 12, {{0, Shade(accent, 0.5f)}, {1, accent}}), edge,
              2.5f);
    c.Fill(Circle(tip + Vec2{-3, -3}, 3), Solid(WithAlpha(kWhite, 0.85f)));
  };
  switch (look.top) {
    case Top::Ball:
      ballOnStem({128, headTop + 4}, {128, headTop - 30});
      break;
    case Top::Twin:
      ballOnStem({110, headTop + 6}, {96, headTop - 26});
      ballOnStem({146, headTop + 6}, {160, headTop - 26});
      break;
    case Top::Knob:
      FillInked(c, RoundRect({112, headTop - 14, 144, headTop + 6}, 6),
                BodyPaint(accent, {112, headTop - 14, 144, headTop + 6}), edge, 2.5f);
      FillInked(c, RoundRect({122, headTop - 24, 134, headTop - 12}, 4), Solid(Shade(body, -0.2f)),
                edge, 2);
      break;
    case Top::Spring: {
      std::vector<Vec2> coil;
      // Nine points zigzag between x = 121 and 135, each 4 pixels higher than the last, from
      // headTop + 2 up to headTop - 30.
      for (int i = 0; i <= 8; ++i)
        coil.push_back({128.0f + (i % 2 == 0 ? -7.0f : 7.0f), headTop + 2 - 4.0f * i});
      FillInked(c, Stroke(coil, 3.5f), Solid(Shade(body, -0.25f)), edge, 1.5f);
      FillInked(c, Polygon(StarPoints({128, headTop - 40}, 5, 13, 6, 0)), Solid(accent), edge,
                2.5f);
      break;
    }
    case Top::Ears:
      // The side factor mirrors one set of offsets about x = 128.
      for (float side : {-1.0f, 1.0f}) {
        Vec2 tip{128 + side * 44, headTop - 28};
        Shape ear = Grow(
            Polygon({{128 + side * 18, headTop + 14}, tip, {128 + side * 56, headTop + 16}}), 4);
        FillInked(c, ear, Solid(body), edge);
        // The inner triangle is narrower and its tip sits 12 pixels lower, so a rim of the body
        // colour stays visible around it.
        c.Fill(Grow(Polygon({{128 + side * 28, headTop + 10},
                             tip + Vec2{-side * 2, 12},
                             {128 + side * 48, headTop + 12}}),
                    1),
               Solid(Shade(accent, -0.1f)));
      }
      break;
    case Top::Bulb: {
      Vec2 bulb{128, headTop - 12};
      Glow(c, Circle(bulb, 14), accent, 8);
      // The circle is cut flat at headTop - 4; the socket drawn next starts at headTop - 6 and
      // covers the cut.
      FillInked(c, Circle(bulb, 15) & Box({0, 0, 256, headTop - 4}),
                RadialGradient(bulb + Vec2{-4, -6}, 18, {{0, Shade(accent, 0.6f)}, {1, accent}}),
                edge, 2.5f);
      FillInked(c, RoundRect({112, headTop - 6, 144, headTop + 4}, 3), Solid(Shade(body, -0.2f)),
                edge, 2);
      break;
    }
  }
}

void DrawEyes(Canvas& c, const RobotLook& look) {
  Color accent = Rgb(look.accent);
  // Layers from back to front: dark rim, white, optional iris, pupil, highlight. All but the rim
  // scale with r, so for r = 24 the iris is about 14.9 and the pupil 8.6. Without an iris the
  // pupil lies directly on the white.
  auto cartoonEye = [&](Vec2 at, float r, std::optional<Color> iris) {
    c.Fill(Circle(at, r + 3), Solid(kFaceInk));
    c.Fill(Circle(at, r), Solid(kWhite));
    if (iris) c.Fill(Circle(at + Vec2{1, 1}, r * 0.62f), Solid(*iris));
    c.Fill(Circle(at + Vec2{1.5f, 1.5f}, r * 0.36f), Solid(kFaceInk));
    c.Fill(Circle(at + Vec2{-r * 0.25f, -r * 0.3f}, r * 0.2f), Solid(kWhite));
  };
  switch (look.eyes) {
    case Eyes::Round:
      for (float dx : {-kEyeDx, kEyeDx}) cartoonEye({128 + dx, kEyeY}, 14, std::nullopt);
      break;
    case Eyes::Cyclops:
      cartoonEye({128, kEyeY - 2}, 24, accent);
      break;
    case Eyes::Goggles:
      // The strap is one line across the face and has to come first, so that the lenses cover its
      // middle.
      c.Fill(Stroke({{70, kEyeY}, {186, kEyeY}}, 6), Solid(Shade(Rgb(look.body), -0.45f)));
      for (float dx : {-kEyeDx, kEyeDx}) {
        c.Fill(Circle({128 + dx, kEyeY}, 21), Solid(kFaceInk));
        c.Fill(Circle({128 + dx, kEyeY}, 18), Solid(Shade(accent, -0.1f)));
        cartoonEye({128 + dx, kEyeY}, 11, std::nullopt);
      }
      break;
    case Eyes::Happy:
      for (float dx : {-kEyeDx, kEyeDx}) {
        // With y growing downwards, angles between pi and 2 pi lie above the centre, so the arc
        // bulges upwards like an eye closed in a smile.
        c.Fill(Stroke(ArcPoints({128 + dx, kEyeY + 6}, 11, kPi * 1.1f, kPi * 1.9f, 14), 6),
               Solid(kFaceInk));
      }
      break;
    case Eyes::Visor: {
      // The corner radius is half of the 28-pixel height, which makes the ends of the band round.
      Shape band = RoundRect({76, kEyeY - 14, 180, kEyeY + 14}, 14);
      c.Fill(band, Solid(Shade(kScreen, 0.1f)));
      for (float dx : {-kEyeDx, kEyeDx}) {
        Shape eye = Ellipse({128 + dx, kEyeY}, 12, 8);
        Glow(c, eye, accent, 5);
        c.Fill(eye, Solid(Shade(accent, 0.3f)));
      }
      break;
    }
    case Eyes::Led:
      for (float dx : {-kEyeDx, kEyeDx}) {
        Shape eye = RoundRect({128 + dx - 11, kEyeY - 11, 128 + dx + 11, kEyeY + 11}, 5);
        Glow(c, eye, accent, 5);
        c.Fill(eye, Solid(Shade(accent, 0.25f)));
        c.Fill(RoundRect({128 + dx - 7, kEyeY - 7, 128 + dx - 1, kEyeY - 1}, 2),
               Solid(WithAlpha(kWhite, 0.8f)));
      }
      break;
  }
}

void DrawMouth(Canvas& c, const RobotLook& look) {
  // The dark ink would vanish on a screen, so screen faces use a tint of the accent.
  Color ink = HasScreenFace(look.eyes) ? Shade(Rgb(look.accent), 0.25f) : kFaceInk;
  switch (look.mouth) {
    case Mouth::Smile:
      // The angles stay between 0 and pi, below the centre, which turns the corners of the mouth
      // up.
      c.Fill(Stroke(ArcPoints({128, kMouthY - 12}, 18, kPi * 0.2f, kPi * 0.8f, 16), 6), Solid(ink));
      break;
    case Mouth::Grille: {
      Shape grille = RoundRect({104, kMouthY - 8, 152, kMouthY + 8}, 7);
      c.Fill(Grow(grille, 2.5f), Solid(ink));
      c.Fill(grille, Solid(Shade(Rgb(look.body), -0.3f)));
      for (float x : {116.0f, 128.0f, 140.0f})
        c.Fill(Stroke({{x, kMouthY - 6}, {x, kMouthY + 6}}, 2.5f), Solid(ink));
      break;
    }
    case Mouth::Open: {
      // The circle around y = 144 is cut at 146, which leaves a half disc down to 161.
      // Intersecting the tongue with the same shape keeps it inside the mouth, visible from y =
      // 155.
      Shape mouth = Circle({128, kMouthY - 6}, 17) & Box({0, kMouthY - 4, 256, 256});
      c.Fill(Grow(mouth, 1), Solid(ink));
      c.Fill(Circle({128, kMouthY + 14}, 9) & mouth, Solid(Rgb(0xF06C7E)));
      break;
    }
    case Mouth::Teeth: {
      Shape teeth = RoundRect({102, kMouthY - 9, 154, kMouthY + 9}, 6);
      c.Fill(Grow(teeth, 3), Solid(ink));
      c.Fill(teeth, Solid(kWhite));
      c.Fill(Stroke({{102, kMouthY}, {154, kMouthY}}, 2), Solid(ink));
      for (float x : {115.0f, 128.0f, 141.0f})
        c.Fill(Stroke({{x, kMouthY - 9}, {x, kMouthY + 9}}, 2), Solid(ink));
      break;
    }
    case Mouth::Oh:
      c.Fill(Ellipse({128, kMouthY}, 8, 10), Solid(ink));
      c.Fill(Ellipse({128, kMouthY + 3}, 4, 4), Solid(Rgb(0xF06C7E)));
      break;
    case Mouth::Wave: {
      std::vector<Vec2> wave;
      // 25 points from x = 104 to 152 follow one and a half periods of a sine, so both ends lie on
      // the mouth line.
      for (int i = 0; i <= 24; ++i) {
        float x = 104 + 2.0f * i;
        wave.push_back({x, kMouthY + 5 * std::sin(static_cast<float>(i) / 24 * kPi * 3)});
      }
      c.Fill(Stroke(wave, 5), Solid(ink));
      break;
    }
  }
}

void DrawBody(Canvas& c, const RobotLook& look) {
  Color body = Rgb(look.body), accent = Rgb(look.accent), edge = Shade(body, -0.55f);
  // The torso runs to y = 300, past the canvas, so its rounded bottom and lower border never show.
  // The gradient spans the full height too, and only its first 58% or so is visible.
  Rect torso{50, 196, 206, 300};
  // The neck goes first: the torso covers its lower end, and the head, drawn later, its upper end.
  FillInked(c, Box({112, 170, 144, 204}), Solid(Shade(body, -0.3f)), edge);
  FillInked(c, RoundRect(torso, 40), BodyPaint(body, torso), edge);
  Shape panel = RoundRect({98, 214, 158, 250}, 8);
  c.Fill(panel, Solid(Shade(body, -0.18f)));
  for (int i = 0; i < 3; ++i) {
    Color light = i == 1 ? accent : Shade(accent, 0.5f);
    c.Fill(Circle({112.0f + 16.0f * i, 230}, 5), Solid(light));
  }
}

void DrawHead(Canvas& c, const RobotLook& look) {
  Color body = Rgb(look.body), accent = Rgb(look.accent), edge = Shade(body, -0.55f);
  Shape head = HeadShape(look.head);
  // Bolt ears on the flat-sided heads.
  if (look.head != Head::Round && look.head != Head::Hex && look.top != Top::Ears) {
    for (float side : {-1.0f, 1.0f}) {
      // A bolt is 18 wide and centred 4 pixels outside the head, so its inner 5 pixels are hidden
      // once the head is painted: for the square head it spans x = 55 to 73 and the head starts at
      // 68.
      float x = side < 0 ? head.bounds.x0 - 4 : head.bounds.x1 + 4;
      FillInked(c, RoundRect({x - 9, 108, x + 9, 142}, 7),
                BodyPaint(accent, {x - 9, 108, x + 9, 142}), edge, 2.5f);
    }
  }
  DrawTop(c, look, head.bounds.y0);
  FillInked(c, head, BodyPaint(body, head.bounds), edge, 3.5f);
  c.Fill(Outline(Grow(head, -5), 3) & Box({0, 0, 256, head.bounds.y0 + 30}),
         Solid(WithAlpha(kWhite, 0.35f)));
  if (HasScreenFace(look.eyes)) {
    // Shrinking the head itself gives the screen the same outline, cut to y from 86 to 170. The
    // gradient below uses the same two limits.
    Shape screen = Grow(head, -13) & Box({0, kEyeY - 30, 256, kMouthY + 20});
    c.Fill(screen, VerticalGradient(kEyeY - 30, kMouthY + 20, Shade(kScreen, 0.15f), kScreen));
  } else {
    // The cheeks reach from x = 77 to 179, wider than the tall head (80 to 176). Both rows of
    // kLooks with that head have screen faces, so they skip this branch; a tall head with other
    // eyes would have cheeks over its edge.
    for (float dx : {-42.0f, 42.0f})
      c.Fill(Circle({128 + dx, 140}, 9), Solid(WithAlpha(Rgb(0xFF7A8A), 0.45f)));
  }
  DrawEyes(c, look);
  DrawMouth(c, look);
}

void DrawDisc(Canvas& c, Color background) {
  Shape disc = Circle(kCenter, kDiscRadius);
  c.Fill(disc, RadialGradient(kCenter + Vec2{-30, -40}, 190,
                              {{0, Shade(background, 0.3f)}, {1, Shade(background, -0.25f)}}));
}

// The figure is taken by value because clipping changes it. Clipping precedes the shadow, so the
// shadow is that of the clipped figure. The ring comes last and covers the cut edge at radius 123.
void FinishDisc(Canvas& c, Canvas figure) {
  Shape disc = Circle(kCenter, kDiscRadius);
  figure.ClipTo(Rasterize(Grow(disc, -1), kAvatarSize, kAvatarSize));
  DrawWithShadow(c, figure, {0, 4}, 6, WithAlpha(kBlack, 0.3f));
  c.Fill(Ring(kCenter, kDiscRadius - 1.5f, 4), Solid(WithAlpha(kWhite, 0.9f)));
}

}  // namespace

Canvas RobotAvatar(int index) {
  // Numbers start at 1 and the table at 0, so 1 reads the first row, while 0 and 13 throw.
  if (index < 1 || index > kAvatarCount)
    throw std::invalid_argument("no avatar " + std::to_string(index));
  const RobotLook& look = kLooks[index - 1];
  Canvas avatar(kAvatarSize, kAvatarSize);
  DrawDisc(avatar, Rgb(look.background));
  // A canvas of its own lets FinishDisc clip and shadow the robot without touching the disc.
  Canvas robot(kAvatarSize, kAvatarSize);
  DrawBody(robot, look);
  DrawHead(robot, look);
  FinishDisc(avatar, std::move(robot));
  return avatar;
}

Canvas DefaultProfile() {
  Canvas picture(kAvatarSize, kAvatarSize);
  DrawDisc(picture, Rgb(0xAEB5C0));
  Canvas figure(kAvatarSize, kAvatarSize);
  Paint light = VerticalGradient(50, 256, Rgb(0xF7F8FA), Rgb(0xDDE1E7));
  // The head ends at y = 150 and the shoulders begin at 262 - 86 = 176, so they stay apart.
  // Filling them as one shape gives both a single gradient.
  figure.Fill(Circle({128, 104}, 46) | Ellipse({128, 262}, 92, 86), light);
  FinishDisc(picture, std::move(figure));
  return picture;
}

}  // namespace qm::art
