/*
 * Supplies the table of SDL_mixer functions, either bound by name from a library opened at run
 * time or, in the browser build, filled with the linked functions.
 */
#include "platform/MixerLibrary.h"

#include "platform/SharedLibrary.h"

namespace qm {
namespace {

bool BindMixer(const SharedLibrary& library, MixerLibrary& mixer, std::string& error) {
  // The chain stops at the first symbol that fails to bind, so no later Bind call can touch its
  // error.
  return library.Bind(mixer.openAudio, "Mix_OpenAudio", error) &&
         library.Bind(mixer.closeAudio, "Mix_CloseAudio", error) &&
         library.Bind(mixer.haltChannel, "Mix_HaltChannel", error) &&
         library.Bind(mixer.loadWavRw, "Mix_LoadWAV_RW", error) &&
         library.Bind(mixer.freeChunk, "Mix_FreeChunk", error) &&
         library.Bind(mixer.playChannelTimed, "Mix_PlayChannelTimed", error);
}

}  // namespace

const MixerLibrary* MixerLibrary::Load(const std::string& name, std::string& error) {
#ifdef __EMSCRIPTEN__
  // A page cannot open libraries at run time: the browser build links SDL_mixer in.
  (void)name;
  (void)error;
  (void)BindMixer;
  // Aggregate initialization goes by position, so this order must match the field order in
  // MixerLibrary.
  static const MixerLibrary linked{&Mix_OpenAudio,  &Mix_CloseAudio, &Mix_HaltChannel,
                                   &Mix_LoadWAV_RW, &Mix_FreeChunk,  &Mix_PlayChannelTimed};
  return &linked;
#else
  return LoadLibraryOnce<MixerLibrary>(name, error, BindMixer);
#endif
}

}  // namespace qm
