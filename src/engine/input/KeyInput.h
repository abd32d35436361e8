#pragma once

#include <string>

namespace qm {

class Node;

// Keys and dropped files, which go to the screen on top rather than to the node under the
// pointer. Components that answer them also derive from KeyHandler; the feed offers an event to
// every active handler, topmost (last drawn) first, until one takes it.
class KeyHandler {
 public:
  virtual ~KeyHandler() = default;
  // True when the key was taken. Key names: those of keys:: below ("Escape" is also a phone's
  // back key) and the capital letters "A" to "Z".
  virtual bool OnKey(const std::string& /*key*/) { return false; }
  // True when the file was taken.
  virtual bool OnFileDropped(const std::string& /*path*/) { return false; }
  // The window's close button: true when this screen asks first (it then calls RequestAppQuit
  // once the player agrees); false lets the app close at once.
  virtual bool OnCloseRequest() { return false; }
};

namespace keys {
inline constexpr const char* kEscape = "Escape";
inline constexpr const char* kEnter = "Enter";
inline constexpr const char* kSpace = "Space";
inline constexpr const char* kLeft = "Left";
inline constexpr const char* kRight = "Right";
inline constexpr const char* kUp = "Up";
inline constexpr const char* kDown = "Down";
inline constexpr const char* kDelete = "Delete";
inline constexpr const char* kF1 = "F1";
inline constexpr const char* kTab = "Tab";
inline constexpr const char* kShiftTab = "Shift+Tab";
inline constexpr const char* kShiftLeft = "Shift+Left";  // moves what the arrows chose
inline constexpr const char* kShiftRight = "Shift+Right";
inline constexpr const char* kBackspace = "Backspace";
// Ctrl with a letter goes by "Ctrl+" and the capital: "Ctrl+A", "Ctrl+C", "Ctrl+V".
inline constexpr const char* kCtrlPrefix = "Ctrl+";
// Letters go by their capital: "O", "S", "K", "G" ...
}  // namespace keys

// Whether the back ends know a key of this name.
bool IsKnownKey(const std::string& key);

// Each returns the node whose handler took the event, or null when none did (or no World runs).
Node* FeedKey(const std::string& key);
Node* FeedFileDrop(const std::string& path);
Node* FeedCloseRequest();

// A screen ends the app as the window's close button would; the back end picks it up.
void RequestAppQuit();
bool TakeAppQuitRequest();

}  // namespace qm
