// SPDX-License-Identifier: MIT
// The desktop link opener: the handler sees only standard input (/dev/null), output and error, its
// output reaches the engine log, and it is reaped when it ends.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "backend/desktop_links.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;

// Children of this process that have ended but were not waited for.
int Zombies() {
  int n = 0;
  for (auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == getpid() && state == 'Z') ++n;
  }
  return n;
}

TEST(DesktopLinksTest, TheHandlerGetsOnlyItsStandardStreamsAndIsReapedWithItsOutputLogged) {
  std::string tmpl = (fs::temp_directory_path() / "bibo-links-XXXXXX").string();
  fs::path dir = mkdtemp(tmpl.data());
  fs::path handler = dir / "handler";
  std::ofstream(handler) << "#!/bin/sh\n"
                            "if [ -e /proc/$$/fd/57 ]; then echo leaked; else echo clean; fi\n"
                            "echo \"stdin $(readlink /proc/$$/fd/0)\"\n"
                            "echo \"address $1\" >&2\n"
                            "exit 3\n";
  fs::permissions(handler, fs::perms::owner_all);
  // A descriptor of ours, left open across exec as careless code would: the handler must not get it.
  int secret = open(handler.c_str(), O_RDONLY);
  ASSERT_GE(secret, 0);
  ASSERT_EQ(dup2(secret, 57), 57);

  std::mutex lock;
  std::vector<std::string> lines;
  int sink = eng::AddLogSink([&](eng::LogLevel, std::string_view text) {
    std::lock_guard<std::mutex> hold(lock);
    lines.emplace_back(text);
  });
  auto has = [&](const std::string& text) {
    std::lock_guard<std::mutex> hold(lock);
    for (auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  };
  {
    eng::DesktopLinkOpener opener(handler.string());
    opener.Open("https://example.org/a?id=1");
    // Waits for the handler's end as a person would, without a time limit on the behaviour itself.
    for (int i = 0; i < 1000 && !has("ended with status 3"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  eng::RemoveLogSink(sink);
  close(57);
  close(secret);
  EXPECT_TRUE(has("LINKS: " + handler.string() + ": clean"));
  EXPECT_FALSE(has(": leaked"));
  EXPECT_TRUE(has(": stdin /dev/null"));
  EXPECT_TRUE(has(": address https://example.org/a?id=1"));
  EXPECT_TRUE(has("ended with status 3"));
  EXPECT_EQ(Zombies(), 0);
  fs::remove_all(dir);
}

TEST(DesktopLinksTest, AMissingHandlerSaysWhatToInstall) {
  std::vector<std::string> warnings;
  int sink = eng::AddLogSink([&](eng::LogLevel level, std::string_view text) {
    if (level == eng::LogLevel::Warning) warnings.emplace_back(text);
  });
  eng::DesktopLinkOpener("bibo-no-such-handler").Open("https://example.org/");
  eng::RemoveLogSink(sink);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("cannot start bibo-no-such-handler"), std::string::npos);
  EXPECT_NE(warnings[0].find("install xdg-utils"), std::string::npos);
}

}  // namespace
