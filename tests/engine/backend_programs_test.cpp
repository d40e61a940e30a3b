// SPDX-License-Identifier: MIT
// The one way the app starts programs: no shell, standard input from /dev/null or a file, output to
// the log, no descriptor of the app's but the three standard ones, and a waiter that reaps.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/desktop_programs.h"
#include "engine/log.h"
#include "support/environment.h"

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

// Runs the stand-in and collects what it logged and how it ended.
struct Outcome {
  std::vector<std::string> lines;  // the stand-in's own lines, without the log prefix
  std::vector<std::string> warnings;
  std::optional<int> status;
  bool started = false;
};

Outcome RunStandIn(std::vector<std::string> args, const std::string& input = "") {
  std::mutex mutex;
  std::condition_variable ended;
  Outcome run;
  const std::string prefix = std::string("TEST: ") + BIBO_LIST_DESCRIPTORS + ": ";
  int sink = eng::AddLogSink([&](eng::LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex);
    if (level == eng::LogLevel::Warning) run.warnings.emplace_back(text);
    else if (text.starts_with(prefix)) run.lines.emplace_back(text.substr(prefix.size()));
  });
  args.insert(args.begin(), BIBO_LIST_DESCRIPTORS);
  run.started = eng::StartProgram({.args = args, .input = input, .logPrefix = "TEST", .exited = [&](int status) {
                                     std::lock_guard lock(mutex);
                                     run.status = status;
                                     ended.notify_all();
                                   }});
  {
    // The stand-in's end is reported after the lines it printed; the bound only keeps a broken
    // waiter from hanging the suite.
    std::unique_lock lock(mutex);
    if (run.started) ended.wait_for(lock, std::chrono::seconds(60), [&] { return run.status.has_value(); });
  }
  eng::RemoveLogSink(sink);
  return run;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(ProgramsTest, AProgramGetsOnlyItsStandardStreamsAndIsReapedWithItsOutputLogged) {
  std::string tmpl = (fs::temp_directory_path() / "programs-XXXXXX").string();
  fs::path dir = mkdtemp(tmpl.data());
  std::ofstream(dir / "input.txt") << "input";
  // Descriptors of ours, with and without close-on-exec, as careless code and libraries leave them.
  int plain = open((dir / "input.txt").c_str(), O_RDONLY);
  int cloexec = open((dir / "input.txt").c_str(), O_RDONLY | O_CLOEXEC);
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  ASSERT_GE(plain, 3);
  ASSERT_GE(cloexec, 3);

  struct Case {
    std::string input;
    std::string stdinTarget;
  } cases[] = {{"", "/dev/null"}, {(dir / "input.txt").string(), (dir / "input.txt").string()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stdinTarget);
    Outcome run = RunStandIn({"exit", "3"}, c.input);
    ASSERT_TRUE(run.started);
    ASSERT_EQ(run.status, 3);
    std::vector<std::string> fds;
    for (const std::string& line : run.lines)
      if (line.starts_with("fd ")) fds.push_back(line.substr(3, line.find(' ', 3) - 3));
    EXPECT_EQ(fds, (std::vector<std::string>{"0", "1", "2"})) << "every descriptor from 3 up is closed";
    EXPECT_TRUE(Has(run.lines, "fd 0 " + c.stdinTarget));
    EXPECT_TRUE(Has(run.lines, "arg exit"));
    EXPECT_TRUE(run.warnings.empty());
  }
  EXPECT_EQ(Zombies(), 0);
  close(plain);
  close(cloexec);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  fs::remove_all(dir);
}

TEST(ProgramsTest, ArgumentsReachTheProgramAsTheyAreWithNoShellBetween) {
  const std::vector<std::string> args = {"$(touch /tmp/programs-test-ran)", "a b", "; echo hi", "`id`", "--help",
                                         "*", "\"quoted\""};
  Outcome run = RunStandIn(args);
  ASSERT_EQ(run.status, 0);
  for (const std::string& a : args) EXPECT_TRUE(Has(run.lines, "arg " + a)) << a;
  EXPECT_FALSE(fs::exists("/tmp/programs-test-ran"));
}

TEST(ProgramsTest, HowAProgramEndedOrCouldNotStartIsReported) {
  Outcome killed = RunStandIn({"signal", std::to_string(SIGTERM)});
  EXPECT_EQ(killed.status, 128 + SIGTERM);

  std::vector<std::string> warnings;
  int sink = eng::AddLogSink([&](eng::LogLevel level, std::string_view text) {
    if (level == eng::LogLevel::Warning) warnings.emplace_back(text);
  });
  bool started = eng::StartProgram({.args = {"no-such-program-anywhere"}, .logPrefix = "TEST", .package = "tools"});
  eng::RemoveLogSink(sink);
  EXPECT_FALSE(started);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("TEST: cannot start no-such-program-anywhere"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("(install tools)"), std::string::npos) << warnings[0];
}

TEST(ProgramsTest, TheClipboardToolIsTheOneTheDesktopHasAndWaylandFallsBackToXclip) {
  // Stand-ins for the clipboard tools in a folder that is the whole PATH: each prints its name.
  std::string tmpl = (fs::temp_directory_path() / "bibo-clip-XXXXXX").string();
  const fs::path bin = mkdtemp(tmpl.data());
  auto install = [&](const char* tool) {
    std::ofstream(bin / tool) << "#!/bin/sh\necho \"copied by $0\"\n";
    fs::permissions(bin / tool, fs::perms::owner_all);
  };
  struct Case {
    const char* what;
    bool wayland, x11;
    std::vector<const char*> installed;
    const char* used;  // "" when nothing can copy
  } cases[] = {
      {"Wayland with wl-copy", true, true, {"wl-copy", "xclip"}, "wl-copy"},
      {"Wayland without wl-copy, with XWayland", true, true, {"xclip"}, "xclip"},
      {"X11", false, true, {"wl-copy", "xclip"}, "xclip"},
      {"Wayland with neither", true, true, {}, ""},
  };
  bibo_test::Environment env;
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& f : fs::directory_iterator(bin)) fs::remove(f.path());
    for (const char* tool : c.installed) install(tool);
    env.Set("PATH", bin.string());
    env.Set("WAYLAND_DISPLAY", c.wayland ? "wayland-0" : nullptr);
    env.Set("DISPLAY", c.x11 ? ":0" : nullptr);
    std::mutex mutex;
    std::condition_variable said;
    std::vector<std::string> lines, warnings;
    int sink = eng::AddLogSink([&](eng::LogLevel level, std::string_view text) {
      std::lock_guard lock(mutex);
      (level == eng::LogLevel::Warning ? warnings : lines).emplace_back(text);
      said.notify_all();
    });
    const bool copying = eng::CopyFileToClipboard("/dev/null", "image/png");
    {
      // The tool's line arrives from the waiter thread; the bound only keeps a broken waiter from hanging.
      std::unique_lock lock(mutex);
      said.wait_for(lock, std::chrono::seconds(60), [&] { return !*c.used || !lines.empty(); });
    }
    eng::RemoveLogSink(sink);
    EXPECT_EQ(copying, *c.used != '\0');
    if (*c.used) {
      ASSERT_FALSE(lines.empty());
      EXPECT_NE(lines[0].find("copied by " + (bin / c.used).string()), std::string::npos) << lines[0];
      EXPECT_TRUE(warnings.empty()) << warnings[0];
    } else {
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find("(install wl-clipboard)"), std::string::npos) << warnings[0];
    }
  }
  fs::remove_all(bin);
}

}  // namespace
