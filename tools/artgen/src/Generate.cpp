/*
 * Produces the complete set of game pictures and sounds. Each step empties its own folder through
 * ArtWriter, then draws and writes its files one after another under names relative to the art
 * folder. GenerateAll runs the steps and asks for the manifest last, when all files have been
 * handed over. The card step also switches a shared ink setting, which it puts back when done.
 */
#include "Generate.h"

#include <functional>
#include <utility>

#include "Avatars.h"
#include "CardArt.h"
#include "Sounds.h"
#include "UiArt.h"

namespace qm::art {
namespace {

// "Cards" holds the usual red-and-black faces, "Cards4" the four-colour deck of the settings. The
// app takes a face missing from "Cards4" from "Cards", so that set holds only the suits whose ink
// changes: the same pictures again would only make the app bigger.
void GenerateCards(FontBook& fonts, ArtWriter& out) {
  for (const auto& [folder, fourColour] : {std::pair{"Cards", false}, std::pair{"Cards4", true}}) {
    out.ClearFolder(folder);
    // CardFace has no parameter for the ink, so the setting must be in place before the faces of a
    // folder are drawn.
    SetFourColourInk(fourColour);
    for (Suit suit : kAllSuits) {
      if (fourColour && !FourColourInkDiffers(suit)) continue;
      for (int rank = 1; rank <= 13; ++rank) {
        // File names carry the rank number, not its label: an ace ends in -1.png and a king in
        // -13.png.
        out.Png(std::string(folder) + "/" + SuitLetter(suit) + "-" + std::to_string(rank) + ".png",
                CardFace(fonts, suit, rank));
      }
    }
  }
  // Restores the usual inks for whatever is drawn after the cards.
  SetFourColourInk(false);
}

void GenerateAvatars(ArtWriter& out) {
  out.ClearFolder("Avatar");
  // Avatars are numbered from 1 up to and including kAvatarCount.
  for (int i = 1; i <= kAvatarCount; ++i) {
    out.Png("Avatar/U_" + std::to_string(i) + ".png", RobotAvatar(i));
  }
}

void GenerateUi(FontBook& fonts, ArtWriter& out) {
  out.ClearFolder("UI");
  // The table holds functions rather than finished pictures, so only one canvas needs to exist at
  // a time. Art that needs arguments is wrapped in a lambda; the rest is named directly.
  const std::pair<const char*, std::function<Canvas()>> pictures[] = {
      {"card_back", [&] { return CardBack(fonts); }},
      {"chip", ChipArt},
      {"coin", [&] { return CoinArt(fonts); }},
      {"icon", [&] { return AppIconArt(fonts); }},
      {"default_profile", DefaultProfile},
      {"wood_rail", WoodRailArt},
      {"button", ButtonArt},
      {"button_round", RoundButtonArt},
      {"panel", PanelArt},
      {"badge", BadgeArt},
      {"slider_track", SliderTrackArt},
      {"slider_knob", SliderKnobArt},
      {"input_box", InputBoxArt},
      {"star", StarArt},
      {"crown", CrownArt},
      {"hand_pointer", HandPointerArt},
      {"glow", GlowArt},
      {"turn_ring", TurnRingArt},
      {"label_pass", [&] { return LabelArt(fonts, Ribbon::Pass); }},
      {"label_knock", [&] { return LabelArt(fonts, Ribbon::Knock); }},
      {"label_gin", [&] { return LabelArt(fonts, Ribbon::Gin); }},
      {"label_biggin", [&] { return LabelArt(fonts, Ribbon::BigGin); }},
      {"icon_quest", [] { return IconArt(Glyph::Quest); }},
      {"icon_spin", [] { return IconArt(Glyph::Spin); }},
      {"icon_hilo", [] { return IconArt(Glyph::HiLo); }},
      {"icon_profile", [] { return IconArt(Glyph::Profile); }},
      {"icon_settings", [] { return IconArt(Glyph::Settings); }},
      {"icon_leaderboard", [] { return IconArt(Glyph::Leaderboard); }},
      {"icon_share", [] { return IconArt(Glyph::Share); }},
      {"icon_rate", [] { return IconArt(Glyph::Rate); }},
      {"icon_more", [] { return IconArt(Glyph::More); }},
      {"icon_video", [] { return IconArt(Glyph::Video); }},
      {"icon_close", [] { return ToolIconArt(ToolGlyph::Close); }},
      {"icon_sound", [] { return ToolIconArt(ToolGlyph::Sound); }},
      {"icon_vibrate", [] { return ToolIconArt(ToolGlyph::Vibrate); }},
      {"icon_help", [] { return ToolIconArt(ToolGlyph::Help); }},
      {"icon_playgames", [] { return ToolIconArt(ToolGlyph::PlayGames); }},
      {"icon_camera", [] { return ToolIconArt(ToolGlyph::Camera); }},
      {"icon_gallery", [] { return ToolIconArt(ToolGlyph::Gallery); }},
      {"icon_edit", [] { return ToolIconArt(ToolGlyph::Edit); }},
      {"spinner", [] { return ToolIconArt(ToolGlyph::Spinner); }},
      {"tile_gin", [&] { return GameTileArt(fonts, Game::Gin); }},
      {"tile_hazari", [&] { return GameTileArt(fonts, Game::Hazari); }},
      {"wheel", WheelArt},
      {"wheel_blur", WheelBlurArt},
      {"wheel_pointer", WheelPointerArt},
  };
  // The table's names become file names. ContactSheet.cpp looks for "UI/card_back.png" to scale it
  // like a card, so renaming that entry would change its size there.
  for (const auto& [name, draw] : pictures) out.Png("UI/" + std::string(name) + ".png", draw());
  // The two full-screen backgrounds are opaque.
  out.Jpeg("UI/felt.jpg", FeltArt());
  // Both backgrounds go into the UI folder, so they have to be written after the ClearFolder call
  // above.
  out.Jpeg("UI/lobby_bg.jpg", LobbyBackArt());
}

void GenerateSounds(ArtWriter& out) {
  out.ClearFolder("Sounds");
  // Numbered by the sound ids the app plays; id 1 is not used.
  const std::pair<int, Samples (*)()> sounds[] = {
      {0, ClickSound},     {2, ChipsSound},     {3, TurnChimeSound},
      {4, CardFlickSound}, {5, PopupOpenSound}, {6, PopupCloseSound},
  };
  // The id goes straight into the name, so ChipsSound becomes Sounds/sfx_2.wav; changing an id
  // renames the file, while the order of the table does not matter.
  for (const auto& [id, make] : sounds)
    out.Wav("Sounds/sfx_" + std::to_string(id) + ".wav", make());
}

}  // namespace

void GenerateAll(FontBook& fonts, ArtWriter& out) {
  GenerateCards(fonts, out);
  GenerateAvatars(out);
  GenerateUi(fonts, out);
  GenerateSounds(out);
  // Must stay last, so that it follows every write.
  out.Manifest();
}

}  // namespace qm::art
