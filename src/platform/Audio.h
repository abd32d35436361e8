#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace qm {

struct MixerLibrary;

// A short sound, decoded from WAV.
class AudioClip {
 public:
  AudioClip(std::string name, double seconds, std::shared_ptr<Mix_Chunk> chunk)
      : name_(std::move(name)), seconds_(seconds), chunk_(std::move(chunk)) {}

  const std::string& name() const { return name_; }
  double seconds() const { return seconds_; }

 private:
  friend class AudioPlayer;
  std::string name_;
  double seconds_;
  std::shared_ptr<Mix_Chunk> chunk_;  // null when loaded by a silent player
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

struct AudioOptions {
  // Never open an output device (headless runs); everything else behaves the same.
  bool forceSilent = false;
  // Opened with the output device, never in a silent run; without it the player runs silent.
  std::string mixerLibrary = "libSDL2_mixer-2.0.so.0";
};

// Plays sound effects through SDL_mixer. Without an output device (or without SDL_mixer) it runs
// silent but still decodes clips and counts plays, so tests and the automation driver can see
// what was played.
class AudioPlayer {
 public:
  static AudioPlayer& Instance();

  AudioPlayer() = default;
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // True when sound will be heard; false when running silent (one log line says why).
  bool Init(AudioOptions options = {});
  void Shutdown();
  bool audible() const { return deviceOpen_; }

  // A clip named after the file (without folder and extension), or nullptr for a file that is
  // missing or not a WAV.
  AudioClipPtr LoadClip(const std::string& path);
  AudioClipPtr LoadClipFromMemory(std::string_view wavBytes, const std::string& name);

  // Counts as a play even when muted or silent.
  void Play(const AudioClip& clip);

  // Muting also stops whatever is sounding.
  void SetMute(bool mute);
  bool muted() const { return muted_; }

  int playCount() const { return playCount_; }
  std::string lastClipName() const;

 private:
  bool deviceOpen_ = false;
  const MixerLibrary* mixer_ = nullptr;  // set while the device is open
  std::atomic<bool> muted_{false};
  std::atomic<int> playCount_{0};
  mutable std::mutex lastMutex_;
  std::string lastClipName_;
};

}  // namespace qm
