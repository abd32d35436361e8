/*
 * Checks from a value-parametrised suite that the data folder lies directly in the system's
 * temporary folder, because a slash from the test name would nest it and leave a parent behind
 * after removal.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Paths.h"
#include "support/AppWorld.h"

namespace {

namespace fs = std::filesystem;

// Parametrised suites and tests carry a '/' in their names ("Seeds/DataFolderTest", "X/0").
class DataFolderTest : public testsupport::AppWorldTest,
                       public ::testing::WithParamInterface<int> {};

TEST_P(DataFolderTest, SitsDirectlyInTheTemporaryFolderSoRemovingItLeavesNothing) {
  const fs::path dir = qm::Paths::DataDir();
  EXPECT_EQ(dir.parent_path(), fs::temp_directory_path());
  EXPECT_TRUE(fs::is_directory(dir));
}

INSTANTIATE_TEST_SUITE_P(Seeds, DataFolderTest, ::testing::Values(1, 2));

}  // namespace
