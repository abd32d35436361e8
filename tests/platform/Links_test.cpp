/*
 * Checks link opening, the clipboard and vibration through static calls, so the tests share
 * process-wide state such as the launch switch, PATH and the log. The filter tests run with
 * launching off and look at the return value and the newest log line. The launch tests put their
 * own xdg-open script first on PATH, open a link and then poll, because the script runs as a
 * separate process. The clipboard is tried both without and with SDL video.
 */
#include "platform/Links.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/TempDir.h"
#include "platform/Vibration.h"

namespace qm {
namespace {

using testing::TempDir;

// The launch switch is static, so it is turned back on after each test; while it is off, accepted
// links start no browser.
class LinksTest : public ::testing::Test {
 protected:
  void SetUp() override { Links::SetLaunchEnabled(false); }
  void TearDown() override { Links::SetLaunchEnabled(true); }
};

TEST_F(LinksTest, OnlyHttpAndHttpsLinksAreAccepted) {
  struct Case {
    const char* url;
    bool accepted;
  };
  for (const Case& c :
       {Case{"https://play.example/store?id=com.q", true}, Case{"http://example.org/rules", true},
        Case{"HTTPS://EXAMPLE.ORG", true}, Case{"https://", false},
        Case{"ftp://example.org", false}, Case{"file:///etc/passwd", false},
        Case{"javascript:alert(1)", false}, Case{"market://details?id=com.q", false},
        Case{"", false}, Case{"https://example.org/a b", false},
        Case{"https://example.org/\n--help", false}, Case{" https://example.org", false}}) {
    EXPECT_EQ(Links::OpenUrl(c.url), c.accepted) << c.url;
  }
}

TEST_F(LinksTest, OpeningLogsTheLinkAndRefusingSaysWhy) {
  ASSERT_TRUE(Links::OpenUrl("https://example.org/help"));
  EXPECT_EQ(Log::Recent().back(), "I: OpenURL: https://example.org/help");
  ASSERT_FALSE(Links::OpenUrl("mailto:someone\n@example.org"));
  // The line break is logged as '?', so a refused link cannot spread over two log lines.
  EXPECT_EQ(Log::Recent().back(),
            "W: OpenURL refused (not an http or https link): mailto:someone?@example.org");
}

// A stand-in xdg-open earlier on PATH records its arguments: the link must arrive as one
// argument, untouched by any shell.
TEST(LinksLaunchTest, BrowserHelperGetsTheLinkAsOneArgument) {
  TempDir dir;
  const std::string record = dir.File("args");
  const std::string script = dir.File("xdg-open");
  // The script prints its argument count and then each argument, all ended by '|'. It writes to a
  // .part file and renames it, so the record is complete as soon as it exists.
  ASSERT_TRUE(WriteFileAtomic(script, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + record +
                                          ".part\"\nmv \"" + record + ".part\" \"" + record +
                                          "\"\n"));
  ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", (dir.path() + ":" + oldPath).c_str(), 1);
  Links::SetLaunchEnabled(true);

  // A shell would split this at '&' and ';' and run the touch. ${IFS} takes the place of a blank,
  // which OpenUrl would refuse.
  const std::string url = "https://example.org/x?a=1&b=$(touch${IFS}" + dir.File("pwned") + ");c";
  const bool opened = Links::OpenUrl(url);
  // PATH goes back before the assertion, which would leave the test on failure.
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(opened);

  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!FileExists(record) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // One argument gives "1|", followed by the whole link and its closing '|'.
  EXPECT_EQ(ReadFile(record).value_or("<none>"), "1|" + url + "|");
  EXPECT_FALSE(FileExists(dir.File("pwned")));
}

// A helper that ends in failure found no browser: the caller hears it on the main thread. With
// launching off (no display) there is no browser either, and it hears so at once.
TEST(LinksLaunchTest, AHelperThatFindsNoBrowserIsHeardOnTheMainThread) {
  TempDir dir;
  const std::string script = dir.File("xdg-open");
  const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", (dir.path() + ":" + oldPath).c_str(), 1);
  Links::SetLaunchEnabled(true);
  // Exit code 0 must stay silent and 3 must be heard once.
  for (int exitCode : {0, 3}) {
    ASSERT_TRUE(WriteFileAtomic(script, "#!/bin/sh\nexit " + std::to_string(exitCode) + "\n"));
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    std::atomic<int> heard{0};
    ASSERT_TRUE(Links::OpenUrl("https://example.org/rate", [&heard] { ++heard; }));
    EXPECT_EQ(heard, 0) << "not before the main thread drains";
    // The helper's end is posted; a success posts nothing, so the wait ends at its deadline.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(exitCode ? 10 : 1);
    // For exit code 3 the loop ends at the first call; for 0 it drains for the full second to show
    // that none comes.
    while (heard == 0 && std::chrono::steady_clock::now() < deadline) {
      MainThreadQueue::Instance().Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(heard, exitCode ? 1 : 0) << "helper exit " << exitCode;
  }
  setenv("PATH", oldPath.c_str(), 1);
  Links::SetLaunchEnabled(false);
  int heard = 0;
  // OpenUrl still returns true here, and the callback has run without any Drain.
  EXPECT_TRUE(Links::OpenUrl("https://example.org/rate", [&heard] { ++heard; }));
  EXPECT_EQ(heard, 1);
  Links::SetLaunchEnabled(true);
}

TEST(ClipboardTest, WithoutVideoTheTextIsKeptInMemory) {
  Links::SetClipboardText("Join me in Quillmoor!");
  EXPECT_EQ(Links::ClipboardText(), "Join me in Quillmoor!");
  Links::SetClipboardText("");
  EXPECT_EQ(Links::ClipboardText(), "");
}

TEST(ClipboardTest, WithVideoTheSystemClipboardIsUsed) {
  // SDL picks its video driver during initialisation, so this comes first; the dummy driver needs
  // no display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  Links::SetClipboardText("shared text");
  char* system = SDL_GetClipboardText();
  EXPECT_STREQ(system, "shared text");
  SDL_free(system);
  // Set behind the back of Links, so a text remembered from the earlier call would fail the next
  // check.
  SDL_SetClipboardText("copied elsewhere");
  EXPECT_EQ(Links::ClipboardText(), "copied elsewhere");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  unsetenv("SDL_VIDEODRIVER");
}

TEST(VibrationTest, VibrateLogsAndIsCounted) {
  // The counter covers the whole process, so only the difference is checked.
  const int before = Vibration::count();
  Vibration::Vibrate();
  EXPECT_EQ(Vibration::count(), before + 1);
  EXPECT_EQ(Log::Recent().back(), "I: Vibrate");
}

}  // namespace
}  // namespace qm
