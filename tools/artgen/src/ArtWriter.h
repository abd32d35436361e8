#pragma once

#include <deque>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "Canvas.h"

namespace qm::art {

constexpr int kSampleRate = 44100;

// Writes the generated files under one folder and remembers them for the manifest. Every
// failure throws, so a half-written art folder never passes for a finished one. PNG
// compression is the slowest step of the whole run, so it happens on worker threads while the
// next picture is drawn; the dithering stays on the caller's thread to keep files identical.
class ArtWriter {
 public:
  explicit ArtWriter(std::filesystem::path root);
  ~ArtWriter();
  ArtWriter(const ArtWriter&) = delete;
  ArtWriter& operator=(const ArtWriter&) = delete;

  // Removes what an earlier run left in `folder`, so it holds exactly this run's files.
  void ClearFolder(const std::string& folder);
  void Png(const std::string& relativePath, const Canvas& canvas);
  // For opaque pictures (full-screen backgrounds): a fraction of the PNG's size.
  void Jpeg(const std::string& relativePath, const Canvas& canvas);
  // Mono samples in [-1, 1], stored as 16-bit PCM at kSampleRate.
  void Wav(const std::string& relativePath, const std::vector<float>& samples);
  // Waits for all pictures, then writes manifest.json listing every file written.
  void Manifest();

  const std::vector<std::string>& Written() const { return written_; }

 private:
  using Encoder = void (*)(const std::filesystem::path&, int, int, std::vector<uint8_t>);
  std::filesystem::path Prepare(const std::string& relativePath);
  void Encode(const std::string& relativePath, const Canvas& canvas, Encoder encode, bool dither);
  void WaitForOldest();

  std::filesystem::path root_;
  std::vector<std::string> written_;
  std::deque<std::future<void>> encoding_;
  size_t maxEncoders_;
};

// 8-bit straight RGBA rows of the canvas. With dither, noise of one step hides the banding of
// smooth gradients; without, channels round.
std::vector<uint8_t> ToRgba8(const Canvas& canvas, bool dither);
void SavePng(const std::filesystem::path& path, const Canvas& canvas);
void SavePng(const std::filesystem::path& path, int width, int height, std::vector<uint8_t> rgba);
Canvas LoadPng(const std::filesystem::path& path);
void SaveJpeg(const std::filesystem::path& path, int width, int height, std::vector<uint8_t> rgba);

}  // namespace qm::art
