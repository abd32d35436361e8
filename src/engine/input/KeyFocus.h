#pragma once

#include <string>

namespace qm {

class Node;
class RenderContext;

// Keyboard focus over the buttons a pointer could press now (those a press at their centre
// reaches: a popup's backdrop keeps the screen below out). Tab and Shift+Tab go through them in
// reading order, the arrows to the nearest one that way, Enter and Space press the focused one
// as a click would. Screens that answer a key themselves keep it; only keys no screen took come
// here. The focused button is ringed.
namespace keyfocus {

// True when the key moved the focus or pressed the focused button.
bool Navigate(const std::string& key);
// The focused button's node, or null (none yet, or it can no longer be pressed).
Node* Focused();
// The ring around the focused button, drawn over everything.
void Draw(RenderContext& context);

}  // namespace keyfocus

}  // namespace qm
