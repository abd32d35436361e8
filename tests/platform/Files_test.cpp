/*
 * Covers the whole-file helpers against a temporary folder that each test creates for itself. A
 * write either puts the full content in place or fails without leaving anything behind, and a read
 * that cannot be done gives nullopt. Folders count as neither readable nor existing files.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/TempDir.h"

namespace qm {
namespace {

using testing::TempDir;

TEST(FilesTest, WriteThenReadGivesTheSameBytes) {
  TempDir dir;
  const std::string path = dir.File("blob.bin");
  // The explicit length of 11 (4 + 3 + 4) keeps the zero byte, at which a plain literal would end.
  std::string bytes("head\0\xff\x01tail", 11);
  bytes += std::string(200000, 'z');  // more than one read buffer
  ASSERT_TRUE(WriteFileAtomic(path, bytes));
  EXPECT_EQ(ReadFile(path), bytes);
  EXPECT_TRUE(FileExists(path));
}

TEST(FilesTest, ReplacingLeavesOnlyTheNewContentAndNoTemporaryFiles) {
  TempDir dir;
  const std::string path = dir.File("state.json");
  ASSERT_TRUE(WriteFileAtomic(path, "old content that is longer"));
  // Shorter than the old content, so leftover bytes from overwriting in place would show up.
  ASSERT_TRUE(WriteFileAtomic(path, "new"));
  EXPECT_EQ(ReadFile(path), "new");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
    ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(FilesTest, WriteIntoMissingFolderFailsAndLeavesNothing) {
  TempDir dir;
  EXPECT_FALSE(WriteFileAtomic(dir.File("no/such/folder/file"), "x"));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(FilesTest, MissingFilesAndFoldersAreNotReadableFiles) {
  TempDir dir;
  EXPECT_EQ(ReadFile(dir.File("absent")), std::nullopt);
  EXPECT_EQ(ReadFile(dir.path()), std::nullopt);
  EXPECT_FALSE(FileExists(dir.File("absent")));
  EXPECT_FALSE(FileExists(dir.path()));
}

TEST(FilesTest, RemoveFileSucceedsWhetherOrNotTheFileExisted) {
  TempDir dir;
  const std::string path = dir.File("gone");
  ASSERT_TRUE(WriteFileAtomic(path, "x"));
  EXPECT_TRUE(RemoveFile(path));
  EXPECT_FALSE(FileExists(path));
  // The file is already gone, and that still counts as success.
  EXPECT_TRUE(RemoveFile(path));
}

}  // namespace
}  // namespace qm
