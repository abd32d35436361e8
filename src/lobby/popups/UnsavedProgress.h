#pragma once

#include <functional>
#include <string>

namespace qm {
class Node;
}

// Tells the player when progress cannot be saved, and why: with the alert at the lobby's first
// showing, and again before each table takes its boot while this run has not been able to write.
namespace unsaved {

inline constexpr const char* kTitle = "Progress Not Saved";

// The alert's message for the store's present trouble.
std::string Message(const std::string& why, bool keepsTrying);
std::string BeforeBootMessage(const std::string& why, bool keepsTrying);

// At the lobby's first showing: the alert over `screen` when the store cannot write.
void ShowIfCannotSave(qm::Node& screen);
// Before a table takes a boot: while this run has never written, the alert asks over `screen`
// and `play` runs on "continue" (true is returned; "no" leaves things as they are). Otherwise
// nothing is shown and false is returned: the caller goes on.
bool AskBeforeBoot(qm::Node& screen, std::function<void()> play);

}  // namespace unsaved
