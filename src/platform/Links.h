#pragma once

#include <functional>
#include <string>

namespace qm {

// Opening web links in the system browser, and the clipboard.
class Links {
 public:
  // Only http:// and https:// links are opened; anything else is refused with a log line. Every
  // opened link is logged as "OpenURL: <url>". Returns whether the link was accepted (and, when
  // launching is on, the browser helper started).
  // onNoBrowser runs on the main thread when no browser could be opened: the helper is missing
  // or gave up (it finds no browser), or launching is off, as where no display runs.
  static bool OpenUrl(const std::string& url, std::function<void()> onNoBrowser = {});

  // Off for headless runs and tests: links are then only logged (and count as no browser).
  static void SetLaunchEnabled(bool enabled);
  static bool launchEnabled();

  // Uses the system clipboard while SDL video runs, else a process-local one.
  static void SetClipboardText(const std::string& text);
  static std::string ClipboardText();

  // True for an http or https URL without whitespace or control characters.
  static bool IsOpenableUrl(const std::string& url);
};

}  // namespace qm
