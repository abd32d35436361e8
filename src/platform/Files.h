#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm {

// Whole-file reads and crash-safe whole-file writes.

// The file's bytes, or nullopt when it cannot be read (missing, a folder, no permission).
std::optional<std::string> ReadFile(const std::string& path);

// Replaces the file so that a crash at any moment leaves either the old or the new content:
// writes a temporary file in the same folder, flushes it to disk, renames it over the target and
// flushes the folder. False (with a log line) on any failure; the old file is then untouched.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);

// True for an existing regular file.
bool FileExists(const std::string& path);

// True when the file is gone afterwards (also when it never existed).
bool RemoveFile(const std::string& path);

}  // namespace qm
