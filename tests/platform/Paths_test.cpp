/*
 * Checks how the data and cache folders are chosen and created. Paths::Init takes either an
 * explicit folder or, given none, the XDG variables with HOME as the fallback; DataDir and
 * CacheDir then return the result of the latest Init. The tests point the override or the
 * variables into a temporary folder, so the user's real folders stay untouched.
 */
#include "platform/Paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/TempDir.h"

namespace qm {
namespace {

using testing::TempDir;

// Sets or clears an environment variable for one test and restores it afterwards.
class ScopedEnv {
 public:
  // The old value is copied before the change, since setenv may invalidate what getenv returned.
  // The name is kept as a bare pointer and must outlive the object; string literals do.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // No saved value means the variable was not set, which is different from set but empty, so it
    // is removed again.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PathsTest, JoinPutsExactlyOneSeparatorBetweenParts) {
  struct Case {
    std::string a, b, joined;
  };
  // An empty part adds no separator: "/data" joined with "" stays "/data".
  for (const Case& c :
       {Case{"/data", "prefs.db", "/data/prefs.db"}, Case{"/data/", "prefs.db", "/data/prefs.db"},
        Case{"/data", "/prefs.db", "/data/prefs.db"}, Case{"/data/", "/prefs.db", "/data/prefs.db"},
        Case{"", "prefs.db", "prefs.db"}, Case{"/data", "", "/data"}}) {
    EXPECT_EQ(Paths::Join(c.a, c.b), c.joined) << c.a << " + " << c.b;
  }
}

TEST(PathsTest, OverrideUsesTheFolderAndItsCacheSubfolderAndCreatesThem) {
  TempDir dir;
  // Neither level exists yet, so Init has to create the parent as well.
  const std::string data = dir.File("nested/data");
  ASSERT_TRUE(Paths::Init(data));
  EXPECT_EQ(Paths::DataDir(), data);
  EXPECT_EQ(Paths::CacheDir(), data + "/cache");
  EXPECT_TRUE(std::filesystem::is_directory(Paths::CacheDir()));
}

TEST(PathsTest, XdgVariablesChooseTheFolders) {
  TempDir dir;
  ScopedEnv dataHome("XDG_DATA_HOME", dir.File("share"));
  ScopedEnv cacheHome("XDG_CACHE_HOME", dir.File("cachehome"));
  ASSERT_TRUE(Paths::Init(std::nullopt));
  EXPECT_EQ(Paths::DataDir(), dir.File("share/quillmoor"));
  EXPECT_EQ(Paths::CacheDir(), dir.File("cachehome/quillmoor"));
  EXPECT_TRUE(std::filesystem::is_directory(Paths::DataDir()));
  EXPECT_TRUE(std::filesystem::is_directory(Paths::CacheDir()));
}

TEST(PathsTest, UnsetOrRelativeXdgVariablesFallBackToTheHomeFolder) {
  TempDir dir;
  ScopedEnv home("HOME", dir.path());
  // The XDG rules accept absolute paths only, so this value counts as unset and HOME decides.
  ScopedEnv dataHome("XDG_DATA_HOME", "relative/share");
  ScopedEnv cacheHome("XDG_CACHE_HOME", std::nullopt);
  ASSERT_TRUE(Paths::Init(std::nullopt));
  EXPECT_EQ(Paths::DataDir(), dir.File(".local/share/quillmoor"));
  EXPECT_EQ(Paths::CacheDir(), dir.File(".cache/quillmoor"));
  EXPECT_TRUE(std::filesystem::is_directory(Paths::DataDir()));
}

TEST(PathsTest, FolderThatCannotBeCreatedIsReported) {
  TempDir dir;
  const std::string blocker = dir.File("file");
  // The temporary stream closes at the end of this statement, so the file is on disk before Init
  // runs.
  std::ofstream(blocker) << "not a folder";
  // A path cannot lead through a regular file, so creating the folder fails.
  EXPECT_FALSE(Paths::Init(blocker + "/data"));
}

// The cache holds only copies: a file in its place once stopped the start-up.
TEST(PathsTest, UnusableCacheFolderDoesNotStopTheStart) {
  TempDir dir;
  std::ofstream(dir.File("cache")) << "in the way";
  // With this override the cache would be the "cache" entry inside the folder, which is a regular
  // file here. Only a data folder that cannot be made fails Init.
  EXPECT_TRUE(Paths::Init(dir.path()));
  EXPECT_EQ(Paths::DataDir(), dir.path());
}

}  // namespace
}  // namespace qm
