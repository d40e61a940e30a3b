// SPDX-License-Identifier: MIT
// Started as a window where no screen can show one, the app says so in one line, naming what is wrong
// and --headless, and exits with code 2 instead of running unseen.
#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "support/run_bibo.h"

namespace {

using bibo_test::Quote;
using bibo_test::ReadFile;
using bibo_test::TempDir;

TEST(NoDisplayTest, SaysSoInOneLineAndExitsWithTwo) {
  TempDir dir;
  struct Case {
    const char* env;
    const char* says;     // the message names what is wrong
    const char* notSays;  // and not something else
  } cases[] = {
      {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "DISPLAY and WAYLAND_DISPLAY are not set", ""},
      // A display that is set but does not answer (a closed X server, a stale variable over ssh).
      {"env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:59999", "DISPLAY=:59999 is set, but no display answers",
       "not set"},
      // SDL's stand-in driver that would draw nowhere.
      {"env SDL_VIDEODRIVER=offscreen", "SDL_VIDEODRIVER=offscreen shows nothing", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env);
    std::string cmd = std::string(c.env) + " " + Quote(BIBO_BINARY) + " --frames 30 --store " +
                      Quote(dir / "s.db") + " 2>" + Quote(dir / "err.txt");
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::string err = ReadFile(dir.path() / "err.txt");
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    if (*c.notSays) {
      EXPECT_EQ(err.find(c.notSays), std::string::npos) << err;
    }
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

}  // namespace
