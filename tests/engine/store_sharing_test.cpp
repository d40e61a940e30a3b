// SPDX-License-Identifier: MIT
// Two copies of the app on one progress file, and a progress file that cannot be written.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/settings_store.h"
#include "support/warning_log.h"

namespace {

namespace fs = std::filesystem;

class StoreSharingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "bibo-sharing-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    fs::permissions(dir, fs::perms::all);  // a child that dropped root must reach the file
    path = (dir / "settings.db").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  std::string path;
};

TEST_F(StoreSharingTest, ASecondCopySaysThatTheFirstHoldsTheProgress) {
  eng::SettingsStore first;
  ASSERT_TRUE(first.Open(path));
  first.SetInt("coins", 12);
  ASSERT_TRUE(first.Flush());
  bibo_test::WarningLog warnings;
  eng::SettingsStore second;
  EXPECT_FALSE(second.Open(path));
  EXPECT_NE(second.notice().find("Another copy of the game"), std::string::npos) << second.notice();
  EXPECT_TRUE(warnings.Has("STORE: another copy of the app holds " + path));
  first.Close();
  // Once the first copy is gone the file is free and holds what it saved.
  ASSERT_TRUE(second.Open(path));
  EXPECT_EQ(second.GetInt("coins"), 12);
  EXPECT_EQ(second.notice(), "");
}

// 0: opened and saved; 1: told that it cannot save; 2: neither.
int OpenWriteAndHold(const std::string& path, int readFd, const char* key) {
  char go;
  if (read(readFd, &go, 1) != 1) return 2;
  eng::SettingsStore store;
  bool opened = store.Open(path);
  store.SetInt(key, 1);
  bool saved = opened && store.Flush();
  usleep(100 * 1000);  // keeps the file while the other copy starts
  if (saved) return 0;
  return store.notice().empty() ? 2 : 1;
}

TEST_F(StoreSharingTest, TwoCopiesStartedTogetherNeverBothRunUnsaved) {
  for (int trial = 0; trial < 8; ++trial) {
    SCOPED_TRACE(trial);
    fs::remove(path);
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> copies;
    for (const char* key : {"a", "b"}) {
      pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        close(gate[1]);
        _exit(OpenWriteAndHold(path, gate[0], key));
      }
      copies.push_back(pid);
    }
    close(gate[0]);
    ASSERT_EQ(write(gate[1], "gg", 2), 2);  // both start at the same moment
    close(gate[1]);
    int saved = 0;
    for (pid_t pid : copies) {
      int status = 0;
      waitpid(pid, &status, 0);
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_NE(WEXITSTATUS(status), 2) << "a copy ran unsaved without being told";
      saved += WEXITSTATUS(status) == 0;
    }
    EXPECT_GE(saved, 1);
  }
}

TEST_F(StoreSharingTest, AReadOnlyFileIsReadAndKeptInMemoryWithAWarning) {
  {
    eng::SettingsStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("coins", 7);
  }
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Root writes to any file: the check runs as an ordinary user in a child process.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
    bibo_test::WarningLog warnings;
    eng::SettingsStore store;
    if (store.Open(path)) _exit(11);                        // not writable: memory only
    if (store.GetInt("coins") != 7) {                        // but its values are read
      for (auto& l : warnings.lines) std::fprintf(stderr, "%s\n", l.c_str());
      _exit(12);
    }
    if (store.notice().find("read-only") == std::string::npos) _exit(13);
    if (!warnings.Has("STORE: " + path + " is read-only")) _exit(14);
    store.SetInt("coins", 8);                                // changes last the run
    if (store.GetInt("coins") != 8) _exit(15);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  eng::SettingsStore after;
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(after.Open(path));
  EXPECT_EQ(after.GetInt("coins"), 7) << "the read-only file was not changed";
}

}  // namespace
