#include "platform/Links.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <atomic>
#include <cctype>
#include <cstring>
#include <thread>

#include "engine/input/Clipboard.h"
#include "platform/Log.h"
#include "platform/MainThread.h"

extern char** environ;

namespace qm {
namespace {

std::atomic<bool>& LaunchFlag() {
  static std::atomic<bool> enabled{true};
  return enabled;
}

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// Keeps a refused link from breaking the log into several lines.
std::string Printable(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) c = '?';
  }
  return text;
}

// Runs xdg-open with the URL as its one argument (no shell involved). Its standard input and
// output go to /dev/null: the automation driver speaks over ours. It starts with no signal
// blocked, whatever this process keeps for its own threads. A helper that ends in failure found
// no browser; onNoBrowser then goes to the main thread.
bool LaunchBrowser(const std::string& url, std::function<void()> onNoBrowser) {
#ifdef __EMSCRIPTEN__
  // In a page the link opens in a new tab of the same browser.
  (void)onNoBrowser;
  MAIN_THREAD_EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
  return true;
#endif
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t child = 0;
  const int error = posix_spawnp(&child, program.c_str(), &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    Log::Error("OpenURL: cannot start xdg-open: " + std::string(std::strerror(error)));
    return false;
  }
  // Reaped in the background so no zombie is left and the caller does not wait for the browser.
  std::thread([child, onNoBrowser = std::move(onNoBrowser), url] {
    int status = 0;
    if (waitpid(child, &status, 0) != child) return;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    Log::Warn("OpenURL: no browser opened " + url);
    if (onNoBrowser) MainThreadQueue::Instance().Post(onNoBrowser);
  }).detach();
  return true;
}

}  // namespace

bool Links::IsOpenableUrl(const std::string& url) {
  const bool http = StartsWithIgnoringCase(url, "http://");
  const bool https = StartsWithIgnoringCase(url, "https://");
  if (!http && !https) return false;
  if (url.size() == (http ? 7u : 8u)) return false;
  for (unsigned char c : url) {
    if (c <= ' ' || c == 0x7f) return false;
  }
  return true;
}

bool Links::OpenUrl(const std::string& url, std::function<void()> onNoBrowser) {
  if (!IsOpenableUrl(url)) {
    Log::Warn("OpenURL refused (not an http or https link): " + Printable(url));
    return false;
  }
  Log::Info("OpenURL: " + url);
  if (launchEnabled()) {
    if (LaunchBrowser(url, onNoBrowser)) return true;
    if (onNoBrowser) onNoBrowser();
    return false;
  }
  if (onNoBrowser) onNoBrowser();
  return true;
}

void Links::SetLaunchEnabled(bool enabled) {
  LaunchFlag() = enabled;
}

bool Links::launchEnabled() {
  return LaunchFlag();
}

void Links::SetClipboardText(const std::string& text) {
  clipboard::SetText(text);
}

std::string Links::ClipboardText() {
  return clipboard::Text();
}

}  // namespace qm
