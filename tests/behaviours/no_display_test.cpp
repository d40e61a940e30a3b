// Started as a window where no screen can show one, the app says so in one line naming --headless and
// exits with code 2 instead of running unseen.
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
  // No display at all; and SDL's stand-in driver that would draw nowhere.
  for (const char* env : {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                          "env SDL_VIDEODRIVER=offscreen"}) {
    std::string cmd = std::string(env) + " " + Quote(BIBO_BINARY) + " --frames 30 --store " +
                      Quote(dir / "s.db") + " 2>" + Quote(dir / "err.txt");
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << env;
    EXPECT_EQ(WEXITSTATUS(status), 2) << env;
    std::string err = ReadFile(dir.path() / "err.txt");
    EXPECT_NE(err.find("--headless"), std::string::npos) << env << ": " << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << env << ": " << err;
  }
}

}  // namespace
