#pragma once

#include <SDL_mixer.h>

#include <string>

namespace qm {

// The parts of SDL_mixer the audio player calls. The app does not link SDL_mixer: it is opened
// when a player opens a sound device, so silent runs never map it (nor its codecs).
struct MixerLibrary {
  // Opened and bound once per name; null, with the reason in `error`, when it cannot be.
  static const MixerLibrary* Load(const std::string& name, std::string& error);

  decltype(Mix_OpenAudio)* openAudio = nullptr;
  decltype(Mix_CloseAudio)* closeAudio = nullptr;
  decltype(Mix_HaltChannel)* haltChannel = nullptr;
  decltype(Mix_LoadWAV_RW)* loadWavRw = nullptr;
  decltype(Mix_FreeChunk)* freeChunk = nullptr;
  // Mix_PlayChannel is only a macro over this one before SDL_mixer 2.6.
  decltype(Mix_PlayChannelTimed)* playChannelTimed = nullptr;
};

}  // namespace qm
