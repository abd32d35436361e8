#pragma once

#include <string>

namespace qm {

// Opening web links in the system browser, and the clipboard.
class Links {
 public:
  // Only http:// and https:// links are opened; anything else is refused with a log line. Every
  // opened link is logged as "OpenURL: <url>". Returns whether the link was accepted (and, when
  // launching is on, the browser helper started).
  static bool OpenUrl(const std::string& url);

  // Off for headless runs and tests: links are then only logged.
  static void SetLaunchEnabled(bool enabled);
  static bool launchEnabled();

  // Uses the system clipboard while SDL video runs, else a process-local one.
  static void SetClipboardText(const std::string& text);
  static std::string ClipboardText();

  // True for an http or https URL without whitespace or control characters.
  static bool IsOpenableUrl(const std::string& url);
};

}  // namespace qm
