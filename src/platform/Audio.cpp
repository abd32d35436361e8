/*
 * Loads WAV effects and plays them through an SDL_mixer library opened at run time. Init brings up
 * SDL audio, then the mixer library, then the device, and a failure at any step leaves the player
 * silent. Loading measures each WAV with SDL alone, so bad files are rejected even in silence, and
 * prepares a mixer chunk only while the device is open. mixer_ is valid exactly while deviceOpen_
 * is true, which is why calls through it test that flag first.
 */
#include "platform/Audio.h"

#include <SDL.h>

#include <optional>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/MixerLibrary.h"

namespace qm {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;

// Decodes the WAV only to learn its length; also how a silent player tells good files from bad.
std::optional<double> WavSeconds(std::string_view bytes) {
  SDL_RWops* reader = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!reader) return std::nullopt;
  SDL_AudioSpec wavFormat{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  // With freesrc set, SDL closes the reader on failure too, so this return leaks nothing.
  if (!SDL_LoadWAV_RW(reader, /*freesrc=*/1, &wavFormat, &samples, &length)) return std::nullopt;
  SDL_FreeWAV(samples);
  // For example, 44100 Hz in 16-bit stereo makes 176400 bytes per second, so 88200 bytes last 0.5
  // seconds.
  const double bytesPerSecond = static_cast<double>(wavFormat.freq) * wavFormat.channels *
                                (SDL_AUDIO_BITSIZE(wavFormat.format) / 8);
  return bytesPerSecond > 0 ? length / bytesPerSecond : 0.0;
}

// "sfx/card.deal.wav" gives "card.deal". A name whose only dot comes first, such as ".wav", is
// kept whole.
std::string FileStem(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = file.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

}  // namespace

AudioPlayer& AudioPlayer::Instance() {
  static AudioPlayer player;
  return player;
}

AudioPlayer::~AudioPlayer() {
  Shutdown();
}

bool AudioPlayer::Init(AudioOptions options) {
  // A second Init while the device is open changes nothing; after a failed or silent one it may be
  // tried again.
  if (deviceOpen_) return true;
  if (options.forceSilent) {
    Log::Info("Audio: silent mode");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warn(std::string("Audio: no audio device, running silent (") + SDL_GetError() + ")");
    return false;
  }
  std::string error;
  const MixerLibrary* mixer = MixerLibrary::Load(options.mixerLibrary, error);
  if (!mixer) {
    Log::Warn("Audio: no SDL_mixer, running silent (" + error + ")");
    // SDL counts subsystem starts, so each failure after SDL_InitSubSystem has to give its own
    // back.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  if (mixer->openAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannels, kChunkFrames) != 0) {
    Log::Warn(std::string("Audio: no audio device, running silent (") + SDL_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mixer_ = mixer;
  deviceOpen_ = true;
  return true;
}

void AudioPlayer::Shutdown() {
  if (!deviceOpen_) return;
  // Channel -1 means all of them. Playback stops before the device closes, and mixer_ is cleared
  // last because both calls go through it.
  mixer_->haltChannel(-1);
  mixer_->closeAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen_ = false;
  mixer_ = nullptr;
}

AudioClipPtr AudioPlayer::LoadClip(const std::string& path) {
  std::optional<std::string> bytes = ReadFile(path);
  if (!bytes) {
    Log::Error("Audio: cannot read " + path);
    return nullptr;
  }
  return LoadClipFromMemory(*bytes, FileStem(path));
}

AudioClipPtr AudioPlayer::LoadClipFromMemory(std::string_view wavBytes, const std::string& name) {
  // SDL takes the size as an int, so larger data is refused before the cast could change its
  // value.
  std::optional<double> seconds =
      wavBytes.size() <= static_cast<size_t>(INT32_MAX) ? WavSeconds(wavBytes) : std::nullopt;
  if (!seconds) {
    Log::Error("Audio: " + name + " is not a readable WAV: " + SDL_GetError());
    return nullptr;
  }
  std::shared_ptr<Mix_Chunk> chunk;
  // A clip loaded while silent gets no chunk, and Play skips it even if a device is opened later.
  if (deviceOpen_) {
    SDL_RWops* reader = SDL_RWFromConstMem(wavBytes.data(), static_cast<int>(wavBytes.size()));
    // Converted once here to the device's format, so playing costs nothing.
    chunk.reset(mixer_->loadWavRw(reader, /*freesrc=*/1), mixer_->freeChunk);
    if (!chunk) {
      Log::Error("Audio: cannot prepare " + name + ": " + SDL_GetError());
      return nullptr;
    }
  }
  return std::make_shared<AudioClip>(name, *seconds, std::move(chunk));
}

void AudioPlayer::Play(const AudioClip& clip) {
  ++playCount_;
  {
    // The lock covers only the name and is released before the mixer is called.
    std::lock_guard lock(lastMutex_);
    lastClipName_ = clip.name();
  }
  if (muted_ || !deviceOpen_ || !clip.chunk_) return;
  // -1 when every channel is busy: the effect is skipped, as a phone's sound pool would.
  mixer_->playChannelTimed(-1, clip.chunk_.get(), 0, /*ticks=*/-1);
}

void AudioPlayer::SetMute(bool mute) {
  // The flag goes up before the halt, so a Play that begins after the halt is already refused.
  muted_ = mute;
  if (mute && deviceOpen_) mixer_->haltChannel(-1);
}

std::string AudioPlayer::lastClipName() const {
  std::lock_guard lock(lastMutex_);
  return lastClipName_;
}

}  // namespace qm
