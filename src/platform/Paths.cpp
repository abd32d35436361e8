/*
 * Works out the data and cache folders, creates them and keeps them in two process-wide strings.
 * Init fills both strings before it tries to create either folder, so the getters return the
 * chosen paths even when creation fails. The strings have no lock, so Init must finish before
 * other threads read them.
 */
#include "platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Log.h"

namespace qm {
namespace {

std::string& DataDirSlot() {
  static std::string dir;
  return dir;
}

std::string& CacheDirSlot() {
  static std::string dir;
  return dir;
}

std::string HomeDir() {
  // An empty HOME counts as unset; the password database is asked next, and the working directory
  // is the last resort.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return ".";
}

// The XDG base-directory rules ignore unset, empty and relative values.
std::string XdgBase(const char* variable, const char* homeRelativeDefault) {
  const char* value = std::getenv(variable);
  if (value && value[0] == '/') return value;
  return Paths::Join(HomeDir(), homeRelativeDefault);
}

bool EnsureFolder(const std::string& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (!error && std::filesystem::is_directory(dir, error)) return true;
  Log::Error("Paths: cannot create folder " + dir + ": " + error.message());
  return false;
}

}  // namespace

bool Paths::Init(std::optional<std::string> dataDirOverride) {
  if (dataDirOverride) {
    DataDirSlot() = *dataDirOverride;
    CacheDirSlot() = Join(*dataDirOverride, "cache");
  } else {
    DataDirSlot() = Join(XdgBase("XDG_DATA_HOME", ".local/share"), "quillmoor");
    CacheDirSlot() = Join(XdgBase("XDG_CACHE_HOME", ".cache"), "quillmoor");
  }
  // The cache only holds copies (the icon to share); without it the app runs all the same.
  if (!EnsureFolder(CacheDirSlot()))
    Log::Warn("Paths: the cache folder cannot be used; sharing goes without the icon");
  // Only the data folder decides the result.
  return EnsureFolder(DataDirSlot());
}

const std::string& Paths::DataDir() {
  return DataDirSlot();
}
const std::string& Paths::CacheDir() {
  return CacheDirSlot();
}

std::string Paths::Join(const std::string& a, const std::string& b) {
  // An absolute second part does not replace the first: "/x" with "/y" gives "/x/y", and "/x/"
  // with "/y" gives the same, because one of the two slashes is dropped.
  if (a.empty()) return b;
  if (b.empty()) return a;
  bool aEnds = a.back() == '/';
  bool bStarts = b.front() == '/';
  if (aEnds && bStarts) return a + b.substr(1);
  if (aEnds || bStarts) return a + b;
  return a + '/' + b;
}

}  // namespace qm
