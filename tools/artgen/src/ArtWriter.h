#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Canvas.h"

namespace qm::art {

constexpr int kSampleRate = 44100;

// Writes the generated files under one folder and remembers them for the manifest. Every
// failure throws, so a half-written art folder never passes for a finished one.
class ArtWriter {
 public:
  explicit ArtWriter(std::filesystem::path root);

  // Removes what an earlier run left in `folder`, so it holds exactly this run's files.
  void ClearFolder(const std::string& folder);
  void Png(const std::string& relativePath, const Canvas& canvas);
  // Mono samples in [-1, 1], stored as 16-bit PCM at kSampleRate.
  void Wav(const std::string& relativePath, const std::vector<float>& samples);
  void Manifest();

  const std::vector<std::string>& Written() const { return written_; }

 private:
  std::filesystem::path Prepare(const std::string& relativePath);

  std::filesystem::path root_;
  std::vector<std::string> written_;
};

// 8-bit straight RGBA rows of the canvas, dithered so gradients do not band.
std::vector<uint8_t> ToRgba8(const Canvas& canvas);
void SavePng(const std::filesystem::path& path, const Canvas& canvas);
Canvas LoadPng(const std::filesystem::path& path);

}  // namespace qm::art
