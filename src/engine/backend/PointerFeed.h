#pragma once

#include <string>

#include "engine/math/Geometry.h"

namespace qm {

class Node;

// Where every back end hands its pointer: the scene's event system, with a press elsewhere
// ending any text edit. Points are on the canvas.
Node* FeedPointerDown(Vec2 at);
Node* FeedPointerMove(Vec2 at);
Node* FeedPointerUp(Vec2 at);
// A mouse wheel over a scroll view; notches up are positive.
void FeedWheel(Vec2 at, Vec2 notches);
// A key press: a focused text field takes its editing keys (Escape ends the edit, as a phone's
// back key first drops the keyboard; Enter submits; Backspace; Ctrl+A, C, V); otherwise the key
// goes to the screen on top (KeyInput). Returns the node that took it.
Node* FeedKeyPress(const std::string& key);

}  // namespace qm
