/*
 * Checks that IsKnownKey matches a name whole and in its exact case, so "escape" and "Enter " are
 * both refused.
 */
#include <gtest/gtest.h>

#include "engine/input/KeyInput.h"

namespace qm {
namespace {

TEST(KeyNamesTest, TheBackEndsKnowThePlayKeysAndCapitalLetters) {
  for (const char* known : {"Escape", "Enter", "Space", "Left", "Right", "Up", "Down", "Delete",
                            "F1", "A", "G", "K", "O", "S", "Z"})
    EXPECT_TRUE(IsKnownKey(known)) << known;
  // "@" and "[" are the ASCII neighbours of A and Z, which catches a letter range that is one too
  // wide.
  for (const char* unknown : {"", "escape", "k", "KK", "F2", "Return", "1", "@", "[", "Enter "})
    EXPECT_FALSE(IsKnownKey(unknown)) << unknown;
}

}  // namespace
}  // namespace qm
