#include "gin/rules/TurnPrompt.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(TurnPromptTest, SaysWhoIsToActAndWhat) {
  struct Case {
    TurnPromptFacts facts;
    const char* text;
  };
  const Case cases[] = {
      {{-1, false, false, false, ""}, ""},
      {{0, true, false, false, ""}, "Your turn: draw a card"},
      {{0, true, true, false, ""}, "Your turn: discard"},
      {{0, true, false, true, ""}, "Your turn: take the open card or pass"},
      // After a discard, a pass or a declaration the user's seat still glows, but waits.
      {{0, false, false, false, ""}, ""},
      {{2, false, false, false, "Chloe Martin"}, "Chloe Martin is thinking"},
      {{1, true, false, false, "Kwame"}, "Kwame is thinking"},
      {{1, false, false, false, ""}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TurnPromptText(c.facts), c.text) << "seat " << c.facts.seat;
}

}  // namespace
}  // namespace qm
