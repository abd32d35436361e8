/*
 * Exercises AudioPlayer without needing a sound card. WAV clips are built in memory, and the
 * player is run forced silent, with a driver that does not exist, with mixer libraries it cannot
 * use, and against SDL's disk driver. The silent cases check that clips still decode and plays are
 * still counted, while the disk case scans the written samples to tell whether a clip was heard.
 * SDL picks its driver from the environment, so the variables have to be set before Init and are
 * cleared afterwards.
 */
#include "platform/Audio.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/TempDir.h"
#include "support/MappedLibraries.h"

namespace qm {
namespace {

using testing::TempDir;

// Emits the low byte first and drops whatever lies above the requested count: 22050 (0x5622) in 2
// bytes becomes 0x22, 0x56.
void AppendLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A mono 16-bit WAV holding a loud square wave.
std::string SquareWaveWav(int sampleRate, int frames) {
  std::string data;
  for (int i = 0; i < frames; ++i) {
    // The sign flips after 20 frames, so a full wave takes 40. Casting to uint16_t keeps the bit
    // pattern of -20000 (0xB1E0) without widening its sign.
    AppendLittleEndian(data, static_cast<uint16_t>((i / 20) % 2 ? 20000 : -20000), 2);
  }
  std::string wav = "RIFF";
  // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36, plus the
  // samples.
  AppendLittleEndian(wav, static_cast<uint32_t>(36 + data.size()), 4);
  wav += "WAVEfmt ";
  AppendLittleEndian(wav, 16, 4);
  AppendLittleEndian(wav, 1, 2);  // PCM
  AppendLittleEndian(wav, 1, 2);  // mono
  AppendLittleEndian(wav, static_cast<uint32_t>(sampleRate), 4);
  // Bytes a second: one 2-byte sample per frame, as there is one channel.
  AppendLittleEndian(wav, static_cast<uint32_t>(sampleRate * 2), 4);
  AppendLittleEndian(wav, 2, 2);
  AppendLittleEndian(wav, 16, 2);
  wav += "data";
  AppendLittleEndian(wav, static_cast<uint32_t>(data.size()), 4);
  return wav + data;
}

TEST(AudioTest, ForcedSilentPlayerDecodesClipsAndCountsPlays) {
  TempDir dir;
  const std::string path = dir.File("button.wav");
  ASSERT_TRUE(WriteFileAtomic(path, SquareWaveWav(22050, 11025)));
  AudioPlayer player;
  EXPECT_FALSE(player.Init({.forceSilent = true}));
  EXPECT_EQ(Log::Recent().back(), "I: Audio: silent mode");
  EXPECT_FALSE(player.audible());

  AudioClipPtr clip = player.LoadClip(path);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "button");
  // 11025 frames at 22050 a second last half a second.
  EXPECT_DOUBLE_EQ(clip->seconds(), 0.5);

  EXPECT_EQ(player.playCount(), 0);
  EXPECT_EQ(player.lastClipName(), "");
  player.Play(*clip);
  AudioClipPtr other = player.LoadClipFromMemory(SquareWaveWav(8000, 800), "chips");
  ASSERT_NE(other, nullptr);
  player.Play(*other);
  EXPECT_EQ(player.playCount(), 2);
  EXPECT_EQ(player.lastClipName(), "chips");
}

TEST(AudioTest, MuteIsReportedAndPlaysAreStillCounted) {
  AudioPlayer player;
  player.Init({.forceSilent = true});
  AudioClipPtr clip = player.LoadClipFromMemory(SquareWaveWav(8000, 80), "card");
  ASSERT_NE(clip, nullptr);
  player.SetMute(true);
  EXPECT_TRUE(player.muted());
  player.Play(*clip);
  EXPECT_EQ(player.playCount(), 1);
  player.SetMute(false);
  EXPECT_FALSE(player.muted());
}

TEST(AudioTest, FilesThatAreNotWavGiveNoClip) {
  TempDir dir;
  AudioPlayer player;
  player.Init({.forceSilent = true});
  std::string wav = SquareWaveWav(8000, 800);
  EXPECT_EQ(player.LoadClip(dir.File("missing.wav")), nullptr);
  EXPECT_EQ(player.LoadClipFromMemory("", "empty"), nullptr);
  EXPECT_EQ(player.LoadClipFromMemory("RIFF but nothing else", "text"), nullptr);
  // Thirty bytes end inside the 16-byte format block, which starts at offset 20, so no data chunk
  // is ever reached.
  EXPECT_EQ(player.LoadClipFromMemory(wav.substr(0, 30), "cut header"), nullptr);
}

TEST(AudioTest, MissingDeviceFallsBackToSilentWithOneLogLine) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // A marker line: finding it second to last below proves that Init added exactly one line.
  Log::Info("before audio init");
  AudioPlayer player;
  const bool audible = player.Init();
  // Cleared before the checks, because a failed ASSERT returns from the test at once and would
  // leave the bad driver name set for later tests.
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(audible);
  EXPECT_FALSE(player.audible());
  std::vector<std::string> lines = Log::Recent();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "I: before audio init");
  EXPECT_EQ(lines.back().rfind("W: Audio: no audio device, running silent", 0), 0u) << lines.back();
  AudioClipPtr clip = player.LoadClipFromMemory(SquareWaveWav(8000, 80), "popup");
  ASSERT_NE(clip, nullptr);
  player.Play(*clip);
  EXPECT_EQ(player.lastClipName(), "popup");
}

TEST(AudioTest, WithoutTheMixerLibraryADeviceRunsSilentWithOneLogLine) {
  struct Case {
    const char* library;
    const char* reason;
  };
  TempDir dir;
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", dir.File("out.raw").c_str(), 1);
  // The first library cannot be opened at all; the second opens but lacks a function the player
  // needs. Both must end in silent mode, with the cause in the warning.
  for (const Case& c :
       {Case{"libqm-no-such-library.so.0", "libqm-no-such-library.so.0: cannot open"},
        Case{"libsqlite3.so.0", "libsqlite3.so.0 has no Mix_OpenAudio"}}) {
    AudioPlayer player;
    EXPECT_FALSE(player.Init({.mixerLibrary = c.library})) << c.library;
    EXPECT_FALSE(player.audible());
    const std::string line = Log::Recent().back();
    EXPECT_EQ(line.rfind(std::string("W: Audio: no SDL_mixer, running silent (") + c.reason, 0), 0u)
        << line;
    AudioClipPtr clip = player.LoadClipFromMemory(SquareWaveWav(8000, 80), "deal");
    ASSERT_NE(clip, nullptr);
    player.Play(*clip);
    player.SetMute(true);
    EXPECT_EQ(player.playCount(), 1);
    player.Shutdown();
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
}

// SDL's "disk" driver stands in for a sound card: it writes the mixed output to a file, so the
// test can hear whether a clip was played.
class DiskAudioTest : public ::testing::Test {
 protected:
  // The variables must be in place before Init opens the device. If Init fails the test is
  // skipped, and googletest still calls TearDown, so the environment is restored either way.
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    if (!player_.Init()) GTEST_SKIP() << "SDL was built without its disk audio driver";
  }
  // The player shuts down while its output folder still exists, since dir_ is destroyed only after
  // TearDown.
  void TearDown() override {
    player_.Shutdown();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
  }

  // True once the written output holds a sample louder than a quiet hiss.
  bool HeardWithin(std::chrono::milliseconds limit) {
    // Rereads the whole file after each 20 ms pause, because output keeps arriving while the test
    // waits. A file that cannot be read counts as empty, and the do-while gives at least one look
    // however short the limit.
    auto deadline = std::chrono::steady_clock::now() + limit;
    do {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      std::string written = ReadFile(output_).value_or("");
      for (size_t i = 0; i + 1 < written.size(); i += 2) {
        // Going through uint8_t stops a low byte of 0x80 or more from being sign-extended over the
        // high byte.
        int16_t sample = static_cast<int16_t>(static_cast<uint8_t>(written[i]) |
                                              static_cast<uint8_t>(written[i + 1]) << 8);
        if (sample > 1000 || sample < -1000) return true;
      }
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
  }

  // Declared first because output_ is initialized from it. Destruction runs in reverse, so the
  // player goes before the folder it writes into.
  TempDir dir_;
  std::string output_ = dir_.File("out.raw");
  AudioPlayer player_;
};

TEST_F(DiskAudioTest, PlayedClipReachesTheOutputUnlessMuted) {
  ASSERT_TRUE(player_.audible());
  EXPECT_TRUE(testing::LibraryMapped("libSDL2_mixer"));  // opened with the device, not linked
  AudioClipPtr clip = player_.LoadClipFromMemory(SquareWaveWav(22050, 4410), "turn");
  ASSERT_NE(clip, nullptr);

  // The muted play has to come first: HeardWithin scans the file from its start, so a loud sample
  // written earlier would be found again and spoil the silent check.
  player_.SetMute(true);
  player_.Play(*clip);
  EXPECT_FALSE(HeardWithin(std::chrono::milliseconds(300)));

  player_.SetMute(false);
  player_.Play(*clip);
  EXPECT_TRUE(HeardWithin(std::chrono::seconds(3)));
  EXPECT_EQ(player_.playCount(), 2);
}

}  // namespace
}  // namespace qm
