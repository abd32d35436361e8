#pragma once

#include <string>

#include "Text.h"

namespace qm::art {

// Neutral widgets, light grey to white, that the UI tints to any colour.
Canvas ButtonArt();       // 256 x 96
Canvas RoundButtonArt();  // 128 x 128
Canvas PanelArt();        // 512 x 384
Canvas BadgeArt();        // 48 x 48, red
Canvas SliderTrackArt();  // 400 x 28
Canvas SliderKnobArt();   // 64 x 64
Canvas InputBoxArt();     // 400 x 72
Canvas GlowArt();         // 256 x 256, soft white
Canvas TurnRingArt();     // 288 x 112, a white rounded frame with a soft halo (a seat's turn)

// Emblems, in their own colours.
Canvas ChipArt();                 // 128 x 128 casino chip
Canvas CoinArt(FontBook& fonts);  // 128 x 128 gold coin
Canvas StarArt();                 // 128 x 128
Canvas CrownArt();                // 128 x 128
Canvas HandPointerArt();          // 128 x 128, index finger pointing up

// Lobby button glyphs, white on transparent, 96 x 96.
enum class Glyph { Quest, Spin, HiLo, Profile, Settings, Leaderboard, Share, Rate, More, Video };
Canvas IconArt(Glyph glyph);

// Glyphs of the profile and settings screens, white on transparent, 96 x 96.
enum class ToolGlyph { Close, Sound, Vibrate, Help, PlayGames, Camera, Gallery, Edit, Spinner };
Canvas ToolIconArt(ToolGlyph glyph);

// The flying action labels of the Gin table: the text on a bold ribbon, 360 x 120.
enum class Ribbon { Pass, Knock, Gin, BigGin };
Canvas LabelArt(FontBook& fonts, Ribbon ribbon);

// Backgrounds and larger pictures.
Canvas FeltArt();                    // 1280 x 720 green table cloth
Canvas LobbyBackArt();               // 1280 x 720
Canvas WoodRailArt();                // 1280 x 720 table rim, clear in the middle
Canvas AppIconArt(FontBook& fonts);  // 512 x 512
enum class Game { Gin, Hazari };
Canvas GameTileArt(FontBook& fonts, Game game);  // 400 x 260

// The prize wheel: eight segments centred on each eighth of a turn from the top, 512 x 512; its
// motion-blur overlay; the pointer above it, 96 x 120.
Canvas WheelArt();
Canvas WheelBlurArt();
Canvas WheelPointerArt();

}  // namespace qm::art
