// SPDX-License-Identifier: MIT
// The user's folders by the XDG Base Directory rules: absolute variables win, relative ones are
// ignored, then the defaults below HOME, and without HOME below the password database's home.
#include "engine/xdg_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/environment.h"

namespace {

namespace fs = std::filesystem;
using eng::XdgFolder;

// Points HOME into a fresh temporary folder for each test, so neither the real home nor the
// caller's XDG settings can affect the results.
class XdgFoldersTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's in place, so it needs this writable string and
    // not a literal.
    std::string tmpl = (fs::temp_directory_path() / "xdg-XXXXXX").string();
    root_ = mkdtemp(tmpl.data());
    home_ = root_ + "/home";
    env_.Set("HOME", home_);
    // The four variables are unset so that the defaults below HOME apply until a test sets one.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
      env_.Set(name, nullptr);
  }
  void TearDown() override { fs::remove_all(root_); }
  // Creates the folder first, since neither home nor its config folder exists at the start. An
  // older file is overwritten.
  void WriteUserDirs(const std::string& configFolder, const std::string& text) {
    fs::create_directories(configFolder);
    std::ofstream(configFolder + "/user-dirs.dirs") << text;
  }

  bibo_test::Environment env_;
  std::string root_, home_;
};

TEST_F(XdgFoldersTest, EachBaseFolderTakesAnAbsoluteVariableAndIgnoresARelativeOne) {
  struct Case {
    XdgFolder kind;
    const char* variable;
    const char* fallback;  // below HOME
  } cases[] = {
      {XdgFolder::Config, "XDG_CONFIG_HOME", "/.config"},
      {XdgFolder::Data, "XDG_DATA_HOME", "/.local/share"},
      {XdgFolder::Cache, "XDG_CACHE_HOME", "/.cache"},
      {XdgFolder::State, "XDG_STATE_HOME", "/.local/state"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variable);
    bibo_test::Environment env;
    EXPECT_EQ(eng::XdgFolderPath(c.kind), home_ + c.fallback);
    // None of these begins with a slash. "~/folder" counts as relative too, because the tilde is
    // shell syntax and is not expanded here.
    for (const char* ignored : {"", "relative/folder", "./here", "~/folder"}) {
      env.Set(c.variable, ignored);
      EXPECT_EQ(eng::XdgFolderPath(c.kind), home_ + c.fallback) << "value '" << ignored << "'";
    }
    env.Set(c.variable, "/srv/elsewhere");
    EXPECT_EQ(eng::XdgFolderPath(c.kind), "/srv/elsewhere");
  }
}

TEST_F(XdgFoldersTest, WithoutAnAbsoluteHomeThePasswordDatabaseGivesIt) {
  // The expected home comes from the same database by the real user id, so the test holds for
  // whichever user runs it.
  const passwd* user = getpwuid(getuid());
  ASSERT_NE(user, nullptr);
  std::string databaseHome = user->pw_dir ? user->pw_dir : "";
  // Without an absolute home in the database there is nothing to compare with, so the test is
  // skipped, not failed.
  if (databaseHome.empty() || databaseHome[0] != '/') GTEST_SKIP() << "this user has no home in the database";
  // Unset, empty and relative must all be treated alike: HOME is used only when it is an absolute
  // path.
  for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
    SCOPED_TRACE(home ? home : "(unset)");
    env_.Set("HOME", home);
    EXPECT_EQ(eng::HomeFolder(), databaseHome);
    EXPECT_EQ(eng::XdgFolderPath(XdgFolder::Data), databaseHome + "/.local/share");
    EXPECT_EQ(eng::XdgFolderPath(XdgFolder::Cache), databaseHome + "/.cache");
  }
}

TEST_F(XdgFoldersTest, PicturesComeFromTheUserDirsFileOfTheConfigFolder) {
  struct Case {
    const char* configHome;  // XDG_CONFIG_HOME below the test's root, or null for ~/.config
    const char* userDirs;    // user-dirs.dirs, or null for none
    std::string pictures;
  } cases[] = {
      {nullptr, nullptr, home_ + "/Pictures"},
      {nullptr, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home_ + "/Bilder"},
      {nullptr, "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/srv/pics\"\n", "/srv/pics"},
      {nullptr, "XDG_PICTURES_DIR=\"relative/pics\"\n", home_ + "/Pictures"},  // invalid there
      {nullptr, "XDG_PICTURES_DIR=\"$HOME/open\n", home_ + "/Pictures"},        // not closed
      {"/config", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n", home_ + "/Fotos"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pictures);
    bibo_test::Environment env;
    std::string config = c.configHome ? root_ + c.configHome : home_ + "/.config";
    if (c.configHome) env.Set("XDG_CONFIG_HOME", config);
    // The cases without a config folder of their own share ~/.config, so a file left by an earlier
    // one must not answer for a case that has none.
    fs::remove(config + "/user-dirs.dirs");
    // In the last case ~/.config still holds the unclosed entry of the case before. Getting
    // "Fotos" therefore shows that the file under XDG_CONFIG_HOME was read.
    if (c.userDirs) WriteUserDirs(config, c.userDirs);
    EXPECT_EQ(eng::XdgFolderPath(XdgFolder::Pictures), c.pictures);
  }
}

TEST_F(XdgFoldersTest, PrivateFoldersAreMadeLevelByLevelWithMode0700) {
  std::string folder = root_ + "/a/b/c";
  std::string error;
  ASSERT_TRUE(eng::MakePrivateFolders(folder, &error)) << error;
  // Every new level is checked, since parents made with ordinary permissions would leave the path
  // readable to others.
  for (const std::string& level : {root_ + "/a", root_ + "/a/b", folder}) {
    struct stat info {};
    ASSERT_EQ(stat(level.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the nine permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0700u) << level;
  }
  EXPECT_TRUE(eng::MakePrivateFolders(folder, &error)) << "an existing folder is fine";

  std::ofstream(root_ + "/file") << "x";
  EXPECT_FALSE(eng::MakePrivateFolders(root_ + "/file", &error));
  EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;
  // Here a plain file stands where a parent folder is needed. The error has to name the folder
  // asked for.
  EXPECT_FALSE(eng::MakePrivateFolders(root_ + "/file/below", &error));
  EXPECT_NE(error.find(root_ + "/file/below"), std::string::npos) << error;
}

}  // namespace

namespace {

TEST_F(XdgFoldersTest, TheSystemConfigFoldersAreTheAbsoluteEntriesOfTheListInOrder) {
  struct Case {
    const char* value;
    std::vector<std::string> dirs;
  } cases[] = {{nullptr, {"/etc/xdg"}},
               {"", {"/etc/xdg"}},
               {"/site/xdg:/etc/xdg", {"/site/xdg", "/etc/xdg"}},
               {"relative:/opt/conf::", {"/opt/conf"}}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "unset");
    env_.Set("XDG_CONFIG_DIRS", c.value);
    EXPECT_EQ(eng::XdgConfigDirs(), c.dirs);
  }
}

}  // namespace
