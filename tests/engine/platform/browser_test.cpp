/*
 * Checks which addresses count as web pages, how an accepted one reaches the launcher program, and
 * that a quit request reaches the app. The launcher test puts a small script in the browser's
 * place and compares what the script recorded with the address sent. The quit request outlives a
 * single call, so its test clears it at both ends.
 */
#include "engine/platform/browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "engine/platform/file_io.h"
#include "engine/platform/quit.h"
#include "engine/testing/harness.h"
#include "tests/engine/platform/temp_dir.h"

namespace eng {
namespace {

using testutil::TempDir;

TEST(Browser, OnlyWebAddressesAreAccepted) {
  std::pair<const char*, bool> cases[] = {
      {"https://www.example.org/notice?id=1&x=2", true},
      {"HTTP://example.org", true},
      {"http://127.0.0.1:8080/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--x", false},
      {"", false},
  };
  for (auto [url, ok] : cases) EXPECT_EQ(IsBrowsableUrl(url), ok) << url;
  EXPECT_FALSE(OpenInBrowser("file:///etc/passwd", "/bin/true"));
}

TEST(Browser, TheAddressReachesTheLauncherAsOneArgumentWithoutAShell) {
  TempDir dir;
  // The script fills args.part and renames it to args when done, so the wait below finds either no
  // file or a complete one.
  std::string out = dir / "args";
  std::string launcher = dir / "fake-open";
  // Records its arguments one per line; a shell would have run the `touch` in the address.
  ASSERT_TRUE(
      WriteFileAtomic(launcher, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                    out + ".part'\n" + "mv '" + out + ".part' '" + out + "'\n"));
  ASSERT_EQ(::chmod(launcher.c_str(), 0700), 0);
  std::string url = "https://example.org/p?a=1&b=$(touch${IFS}" + dir.path() + "/pwned);c='x'";
  ASSERT_TRUE(OpenInBrowser(url, launcher));
  // The launcher runs on its own, so its output is awaited for up to 500 x 10 ms, about five
  // seconds.
  for (int i = 0; i < 500 && ReadFile(out).status == ReadStatus::Missing; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // A second argument would have added a second line.
  EXPECT_EQ(ReadFile(out).text(), url + "\n");
  EXPECT_EQ(ReadFile(dir / "pwned").status, ReadStatus::Missing);
  EXPECT_FALSE(OpenInBrowser("https://example.org/", dir / "no-such-launcher"));
}

TEST(Quit, ARequestStopsTheAppLoop) {
  ClearQuitRequest();
  Harness h;
  EXPECT_FALSE(QuitRequested());
  RequestQuit();
  EXPECT_TRUE(QuitRequested());
  EXPECT_TRUE(h.app().quitRequested());
  ClearQuitRequest();
}

}  // namespace
}  // namespace eng
